/*
 * Builds the full list of default settings, each a name, a storage kind and a starting value, and
 * writes into an open store only the names it does not hold yet. The small helpers fix the kind of
 * each value: text is Text, integers and flags are Dword, and day counts are Binary.
 * installInitialValues wraps addMissingInitialValues in one group, so all additions commit
 * together or the failure comes back as a StoreError.
 */
#include "kewa/store/InitialValues.h"

#include "kewa/store/DateTime.h"
#include "kewa/store/PasswordCodec.h"
#include "kewa/store/ValueNames.h"

#include <QDateTime>

namespace kewa::store {
namespace {

InitialValue text(const char* name, const QString& value = {})
{
    return {QString::fromLatin1(name), ValueKind::Text, false, value};
}

InitialValue integer(const char* name, qint32 value)
{
    return {QString::fromLatin1(name), ValueKind::Dword, false, value};
}

InitialValue flag(const char* name, bool value)
{
    // Only this helper sets the boolean member; the stored number is 1 or 0, the same encoding
    // writeBool uses.
    return {QString::fromLatin1(name), ValueKind::Dword, true, qint32(value ? 1 : 0)};
}

InitialValue dateTime(const char* name, double days)
{
    return {QString::fromLatin1(name), ValueKind::Binary, false, days};
}

// Where the build lays the bundled files: pictures/1.jpg .. 9.jpg and music/1.mid .. 9.mid.
// Slot 0 is the first rest's file; it starts as file 1, the one the settings pages show
// first. Every slot gets a file because an ordinary rest takes slot 0 too (the run number's
// last digit, or a random draw of 0..8).
QString bundledFile(const char* folder, int slot, const char* extension)
{
    // With folder "pictures", slots 0 and 1 both give "pictures/1.jpg", while slot 3 gives
    // "pictures/3.jpg".
    const int number = slot == 0 ? 1 : slot;
    return QLatin1String(folder) + u'/' + QString::number(number) + u'.' + QLatin1String(extension);
}

} // namespace

QList<InitialValue> initialValues()
{
    // Taken once, so the install date text and the day count below describe the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    QList<InitialValue> values = {
        // Schedule
        integer("jiange", 4), integer("dsz", 0), integer("xxsj", 3), integer("tssj", 2),
        flag("fdxs", true), integer("znzt", 0),
        // Rest content
        integer("bj", 3), flag("tpbj", true), flag("tpsj", true), flag("tpsf", false),
        flag("yybj", true), flag("yysj", true), flag("yysb", false),
    };
    for (int i = 0; i < kFileSlots; ++i)
        values.append(text(indexedName(QStringLiteral("tpwj"), i).toLatin1().constData(),
                           bundledFile("pictures", i, "jpg")));
    for (int i = 0; i < kFileSlots; ++i)
        values.append(text(indexedName(QStringLiteral("yywj"), i).toLatin1().constData(),
                           bundledFile("music", i, "mid")));
    // In a new store, values are inserted in this list's order, and allValues lists them by rowid,
    // so this is also the order allValues returns.
    values += {
        text("mima", encodePassword(kInitialPassword)), text("pmbh"),
        // Timed functions
        integer("cxkg", 0), text("cxm"), text("cxks"), text("cxgs"), integer("gjzt", 0), text("dsgj"),
        text("jzgj"),
        // Maxims
        flag("mryt", false), flag("mrcs", false), flag("mrsj", true), integer("mrtxs", 7),
        integer("mrfdts", 0),
        text("mxtp"), text("mxyy"), text("mpyy"), text("bmtp"),
        flag("xgsz", false), integer("szzt", 0),
        // State, counters, statistics
        integer("zhen", 0), integer("chg", 0), flag("zduan", false), text("tczt"), flag("xxhg", false),
        dateTime("sc", 0.0), integer("lwds", 0), integer("kaiji", 0), integer("sjzj", 0),
        text("rjaz", now.toString(QStringLiteral("yyyy-MM-dd"))), text("scxx"),
        dateTime("dqb", toDayCount(now)), integer("sysj", 60),
        flag(kPasswordExitUsed.toLatin1().constData(), false),
    };
    // The bound is inclusive, giving kWorkLogEntries + 1 pairs of names, indices 0 through
    // kWorkLogEntries.
    for (int i = 0; i <= kWorkLogEntries; ++i) {
        values.append(text(indexedName(QStringLiteral("jl"), i).toLatin1().constData()));
        values.append(text(indexedName(QStringLiteral("jls"), i).toLatin1().constData()));
    }
    return values;
}

int installInitialValues(Registry& registry)
{
    if (!registry.openKey())
        throw StoreError(registry.lastError());
    const int added = addMissingInitialValues(registry);
    // closeKey commits the group and records a failed commit only in lastError(), which openKey
    // cleared, so a non-empty error here means the additions were not saved.
    registry.closeKey();
    if (!registry.lastError().isEmpty())
        throw StoreError(registry.lastError());
    return added;
}

int addMissingInitialValues(Registry& registry)
{
    int added = 0;
    for (const InitialValue& value : initialValues()) {
        // Existing values are never overwritten, so settings that were already changed keep their
        // values. A row whose kind number the store does not know reads as missing and is
        // replaced.
        if (registry.valueExists(value.name))
            continue;
        switch (value.kind) {
        case ValueKind::Text:
            registry.writeString(value.name, value.value.toString());
            break;
        case ValueKind::Dword:
            registry.writeInteger(value.name, value.value.toInt());
            break;
        case ValueKind::Binary:
            registry.writeDateTime(value.name, value.value.toDouble());
            break;
        }
        // Counts only the values written, so a store that already holds every name gives 0.
        ++added;
    }
    return added;
}

} // namespace kewa::store
