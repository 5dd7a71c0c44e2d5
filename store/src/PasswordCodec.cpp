#include "kewa/store/PasswordCodec.h"

#include <limits>

namespace kewa::store {
namespace {

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'%1' is not a valid integer value").arg(text);
}

} // namespace

qint32 parseInteger(const QString& text)
{
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        throw ConversionError(notAnInteger(text));
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < u'0' || c > u'9')
            throw ConversionError(notAnInteger(text));
        value = value * 10 + (c.unicode() - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1)
            throw ConversionError(notAnInteger(text));
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<qint32>::max() || value < std::numeric_limits<qint32>::min())
        throw ConversionError(notAnInteger(text));
    return qint32(value);
}

QString encodePassword(const QString& typed)
{
    const qint64 encoded = qint64(parseInteger(typed)) + kPasswordOffset;
    if (encoded > std::numeric_limits<qint32>::max())
        throw PasswordRangeError(QStringLiteral("'%1' is too large for a password").arg(typed));
    return QString::number(encoded);
}

QString decodePassword(const QString& mima)
{
    const qint64 password = qint64(parseInteger(mima)) - kPasswordOffset;
    // Only a damaged store holds such a value; accepting it would make every later save
    // fail when the password is encoded again.
    if (password < std::numeric_limits<qint32>::min())
        throw PasswordRangeError(QStringLiteral("'%1' is not a stored password").arg(mima));
    return QString::number(password);
}

} // namespace kewa::store
