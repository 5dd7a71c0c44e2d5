#include "kewa/eye/RestSettingsLoader.h"

#include "kewa/store/PasswordCodec.h"
#include "kewa/store/ValueNames.h"

namespace kewa::eye {

int restMinutes(qint32 stored)
{
    // Nothing to rest would end the rest at once and leave it marked as cut short; a rest
    // of days would hold keyboard and pointer for days.
    if (stored < kShortestRestMinutes)
        return 3;
    if (stored > kLongestRestMinutes)
        return 8;
    return stored;
}

namespace {

// The fields that loading fills after the run count is written, back at their initial values.
void forgetFieldsAfterRunCount(RestSettings& s)
{
    const RestSettings initial;
    s.completeRests = initial.completeRests;
    s.minutesNumeral = initial.minutesNumeral;
    s.restSeconds = initial.restSeconds;
    s.wasInterrupted = initial.wasInterrupted;
    s.screenSaverPath = initial.screenSaverPath;
    s.lastRestText = initial.lastRestText;
    s.restThenWork = initial.restThenWork;
    s.clockCorrection = initial.clockCorrection;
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
                                        RestSettings& s)
{
    s.ownerName = owner.ownerName();
    QString mima;
    try {
        // A store that cannot be opened shows at the first integer read ("bj").
        registry.openKey();
        mima = registry.readString(QStringLiteral("mima"));
        s.displayMode = registry.readInteger(QStringLiteral("bj"));
        const int minutes = restMinutes(registry.readInteger(QStringLiteral("xxsj")));
        s.pictureOn = registry.readBool(QStringLiteral("tpbj"));
        s.pictureRandom = registry.readBool(QStringLiteral("tpsj"));
        s.pictureFirst = registry.readBool(QStringLiteral("tpsf"));
        s.musicOn = registry.readBool(QStringLiteral("yybj"));
        s.musicRandom = registry.readBool(QStringLiteral("yysj"));
        s.musicFirst = registry.readBool(QStringLiteral("yysb"));
        for (int i = 0; i < store::kFileSlots; ++i) {
            s.pictureFiles[size_t(i)] = registry.readString(store::indexedName(QStringLiteral("tpwj"), i));
            s.musicFiles[size_t(i)] = registry.readString(store::indexedName(QStringLiteral("yywj"), i));
        }
        // Every start counts, whatever becomes of the rest. The count wraps like the
        // 32-bit value it is stored as.
        const qint32 runNumber = qint32(quint32(registry.readInteger(QStringLiteral("zhen"))) + 1u);
        s.runNumber = runNumber;
        registry.writeInteger(QStringLiteral("zhen"), runNumber);
        s.completeRests = registry.readInteger(QStringLiteral("chg"));
        s.minutesNumeral = minutesNumeral(minutes);
        s.restSeconds = minutes * 60;
        s.wasInterrupted = registry.readBool(QStringLiteral("zduan"));
        // True until this rest ends properly: a rest cut short leaves it set for the next.
        registry.writeBool(QStringLiteral("zduan"), true);
        s.screenSaverPath = registry.readString(QStringLiteral("pmbh"));
        s.lastRestText = registry.readString(QStringLiteral("scxx"));
        s.restThenWork = registry.readBool(QStringLiteral("xxhg"));
        s.clockCorrection = registry.readDateTime(QStringLiteral("sc"));
    } catch (const store::StoreError& error) {
        registry.closeKey();
        return error.message();
    }
    registry.closeKey();
    if (!registry.lastError().isEmpty()) {
        // The commit failed, so neither the run count nor the under-way mark reached the
        // file: loading ends as a failed write of the run count ends it.
        forgetFieldsAfterRunCount(s);
        return registry.lastError();
    }
    try {
        // Any stored integer gives a password: the rest only compares it and never
        // encodes it again. Refusing an odd one would leave the password empty, and an
        // emptied box would then end the rest.
        s.exitPassword = QString::number(store::storedPasswordNumber(mima));
    } catch (const store::StoreError& error) {
        return error.message();
    }
    return std::nullopt;
}

} // namespace kewa::eye
