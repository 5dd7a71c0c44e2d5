/*
 * Checks a raw registry value before it is used. Control characters in the name and oversized data
 * are refused for every name. A name found case-insensitively in a table built once from the
 * initial values, plus two more names, must also match its kind; a date-time must be 8 bytes and a
 * flag 0 or 1. Names not in the table pass once the first two checks do.
 */
#include "kewa/store/ValueKinds.h"

#include "kewa/store/InitialValues.h"
#include "kewa/store/ValueNames.h"

#include <QHash>

namespace kewa::store {
namespace {

struct KnownKind {
    ValueKind kind;
    bool isFlag;
};

// Built on the first call and kept. Initial-value names go in lowercased to match the lowercased
// lookup in valueProblem.
const QHash<QString, KnownKind>& knownKinds()
{
    static const QHash<QString, KnownKind> kinds = [] {
        QHash<QString, KnownKind> table;
        for (const InitialValue& value : initialValues())
            table.insert(value.name.toLower(), {value.kind, value.isFlag});
        table.insert(kCountedBoot, {ValueKind::Text, false});
        table.insert(kMaximPosition, {ValueKind::Dword, false});
        return table;
    }();
    return kinds;
}

QString kindName(ValueKind kind, bool isFlag)
{
    switch (kind) {
    case ValueKind::Text: return QStringLiteral("text");
    case ValueKind::Dword: return isFlag ? QStringLiteral("flag") : QStringLiteral("integer");
    case ValueKind::Binary: return QStringLiteral("date-time");
    }
    return {};
}

} // namespace

bool hasControlCharacters(const QString& text)
{
    // Tab, newline and carriage return fall below 0x20, so they count too.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

std::optional<QString> valueProblem(const Registry::RawValue& value)
{
    if (hasControlCharacters(value.name))
        return QStringLiteral("a value name cannot hold control characters");
    if (value.data.size() > kMaxValueBytes)
        return QStringLiteral("the value of '%1' is larger than %2 bytes").arg(value.name).arg(kMaxValueBytes);
    const auto known = knownKinds().constFind(value.name.toLower());
    if (known == knownKinds().constEnd())
        return std::nullopt;
    const QString expected = kindName(known->kind, known->isFlag);
    if (value.kind != known->kind)
        return QStringLiteral("'%1' must be of kind %2").arg(value.name, expected);
    // Checked after the kind, so the 8-byte rule only reaches names known as date-time.
    if (value.kind == ValueKind::Binary && value.data.size() != 8)
        return QStringLiteral("'%1' holds a date-time of exactly 8 bytes").arg(value.name);
    if (known->isFlag) {
        const qint32 flag = Registry::dwordValue(value.data);
        if (flag != 0 && flag != 1)
            return QStringLiteral("'%1' is a flag: 0 or 1").arg(value.name);
    }
    return std::nullopt;
}

} // namespace kewa::store
