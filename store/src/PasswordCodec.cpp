#include "kewa/store/PasswordCodec.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace kewa::store {
namespace {

constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

// An optional sign and digits. Values beyond 32 bits come back as one past the nearest
// limit, so callers can tell a number too large from no number at all.
std::optional<qint64> parseWholeNumber(const QString& text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (value <= kInt32Max + 1)
            value = value * 10 + (c.unicode() - u'0');
    }
    value = negative ? -value : value;
    return std::clamp(value, kInt32Min - 1, kInt32Max + 1);
}

} // namespace

qint32 parseInteger(const QString& text)
{
    const std::optional<qint64> value = parseWholeNumber(text);
    if (!value || *value < kInt32Min || *value > kInt32Max)
        throw ConversionError(notAnInteger(text));
    return qint32(*value);
}

QString encodePassword(const QString& typed)
{
    const std::optional<qint64> password = parseWholeNumber(typed);
    if (!password)
        throw ConversionError(notAnInteger(typed));
    const qint64 encoded = *password + kPasswordOffset;
    if (*password < kInt32Min || encoded > kInt32Max)
        throw PasswordRangeError(QStringLiteral("'%1' is too large for a password").arg(typed));
    return QString::number(encoded);
}

qint64 storedPasswordNumber(const QString& mima)
{
    return qint64(parseInteger(mima)) - kPasswordOffset;
}

QString decodePassword(const QString& mima)
{
    const qint64 password = storedPasswordNumber(mima);
    // Only a damaged store holds such a value; accepting it would make every later save
    // fail when the password is encoded again.
    if (password < kInt32Min)
        throw PasswordRangeError(QStringLiteral("'%1' is not a stored password").arg(mima));
    return QString::number(password);
}

} // namespace kewa::store
