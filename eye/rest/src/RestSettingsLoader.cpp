#include "kewa/eye/RestSettingsLoader.h"

#include "kewa/store/PasswordCodec.h"
#include "kewa/store/ValueNames.h"

#include <limits>

namespace kewa::eye {
namespace {

// Minutes times 60 without overflowing; such counts cannot come from the settings
// program, and a rest of that length would never end anyway.
int secondsOf(qint32 minutes)
{
    const qint64 seconds = qint64(minutes) * 60;
    return int(std::clamp<qint64>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

QString minutesNumeral(int minutes)
{
    static const QString numerals[] = {QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                       QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八")};
    if (minutes < 3 || minutes > 8)
        return {};
    return numerals[minutes - 3];
}

std::optional<QString> loadRestSettings(store::Registry& registry, const platform::OwnerName& owner,
                                        TRestSettings& s)
{
    s.OwnerName = owner.ownerName();
    QString mima;
    try {
        // A store that cannot be opened shows at the first integer read ("bj").
        registry.openKey();
        mima = registry.readString(QStringLiteral("mima"));
        s.DisplayMode = registry.readInteger(QStringLiteral("bj"));
        const qint32 minutes = registry.readInteger(QStringLiteral("xxsj"));
        s.PictureOn = registry.readBool(QStringLiteral("tpbj"));
        s.PictureRandom = registry.readBool(QStringLiteral("tpsj"));
        s.PictureFirst = registry.readBool(QStringLiteral("tpsf"));
        s.MusicOn = registry.readBool(QStringLiteral("yybj"));
        s.MusicRandom = registry.readBool(QStringLiteral("yysj"));
        s.MusicFirst = registry.readBool(QStringLiteral("yysb"));
        for (int i = 0; i < store::kFileSlots; ++i) {
            s.PictureFiles[size_t(i)] = registry.readString(store::indexedName(QStringLiteral("tpwj"), i));
            s.MusicFiles[size_t(i)] = registry.readString(store::indexedName(QStringLiteral("yywj"), i));
        }
        // Every start counts, whatever becomes of the rest. The count wraps like the
        // 32-bit value it is stored as.
        const qint32 runNumber = qint32(quint32(registry.readInteger(QStringLiteral("zhen"))) + 1u);
        s.RunNumber = runNumber;
        registry.writeInteger(QStringLiteral("zhen"), runNumber);
        s.CompleteRests = registry.readInteger(QStringLiteral("chg"));
        s.MinutesNumeral = minutesNumeral(minutes);
        s.RestSeconds = secondsOf(minutes);
        s.WasInterrupted = registry.readBool(QStringLiteral("zduan"));
        // True until this rest ends properly: a rest cut short leaves it set for the next.
        registry.writeBool(QStringLiteral("zduan"), true);
        s.ScreenSaverPath = registry.readString(QStringLiteral("pmbh"));
        s.LastRestText = registry.readString(QStringLiteral("scxx"));
        s.RestThenWork = registry.readBool(QStringLiteral("xxhg"));
        s.ClockCorrection = registry.readDateTime(QStringLiteral("sc"));
    } catch (const store::StoreError& error) {
        registry.closeKey();
        return error.message();
    }
    registry.closeKey();
    if (!registry.lastError().isEmpty())
        return registry.lastError(); // the run count and the under-way mark did not reach the file
    try {
        // Any stored integer gives a password: the rest only compares it and never
        // encodes it again. Refusing an odd one would leave the password empty, and an
        // emptied box would then end the rest.
        s.ExitPassword = QString::number(store::storedPasswordNumber(mima));
    } catch (const store::StoreError& error) {
        return error.message();
    }
    return std::nullopt;
}

} // namespace kewa::eye
