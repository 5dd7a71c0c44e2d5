/*
 * Handles network time. It picks the Daytime server from the environment and reads its reply into
 * a UTC moment. It also formats the reply line and counts whole seconds across a wrap of the
 * 32-bit millisecond counter. Finally it works out the clock correction in days from the Beijing
 * time and the local time.
 */
#include "kewa/options/NetworkTime.h"

#include "kewa/store/DateTime.h"

#include <algorithm>

namespace kewa::options {
namespace {

// Start and length together end at character 24 (7 + 17 = 24), which is why kDaytimeReplyLength is
// enough.
constexpr qsizetype kFieldStart = 7; // character 8, counted from 0
constexpr qsizetype kFieldLength = 17;

// Reads the two ASCII digits at `at` and `at + 1`. The caller has already checked the field
// length, so both indexes are inside the field.
bool digitsAt(QByteArrayView field, qsizetype at, int& value)
{
    const char tens = field[at];
    const char ones = field[at + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return false;
    value = (tens - '0') * 10 + (ones - '0');
    return true;
}

// Strictly "YY-MM-DD HH:MM:SS" with a real date and time; the century is 2000.
QDateTime readField(QByteArrayView field)
{
    if (field.size() != kFieldLength || field[2] != '-' || field[5] != '-' || field[8] != ' ' || field[11] != ':'
        || field[14] != ':')
        return {};
    // The digit pairs start at 0, 3, 6, 9, 12 and 15, in the order YY MM DD HH MM SS; the
    // separators between them were checked above.
    int parts[6];
    for (int i = 0; i < 6; ++i) {
        if (!digitsAt(field, i * 3, parts[i]))
            return {};
    }
    // "23-02-25 12:34:57" gives 2023-02-25 12:34:57 UTC. A month of 13 or a 30 February makes an
    // invalid date, so an empty QDateTime is returned.
    const QDate date(2000 + parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

// The characters as the user may be shown them: anything unprintable as "?".
QString printable(QByteArrayView bytes)
{
    QString text;
    for (const char c : bytes)
        text += (c >= 0x20 && c < 0x7F) ? QChar::fromLatin1(c) : QChar(u'?');
    return text;
}

} // namespace

DaytimeServer DaytimeServer::fromEnvironment()
{
    DaytimeServer server;
    server.host = qEnvironmentVariable("KEWA_DAYTIME_HOST", QStringLiteral("time.nist.gov"));
    bool ok = false;
    // A missing, non-numeric, zero or over-65535 port keeps 13.
    const uint port = qEnvironmentVariable("KEWA_DAYTIME_PORT").toUInt(&ok);
    if (ok && port > 0 && port <= 65535)
        server.port = quint16(port);
    // A missing or non-positive timeout keeps 30000 milliseconds.
    const int timeout = qEnvironmentVariableIntValue("KEWA_DAYTIME_TIMEOUT_MS", &ok);
    if (ok && timeout > 0)
        server.timeoutMs = timeout;
    return server;
}

DaytimeReading readDaytimeReply(QByteArrayView received, bool ended)
{
    DaytimeReading reading;
    // Waits for 24 characters unless the server has ended the connection. Once 24 characters are
    // there, the reply is read even if more arrive later.
    if (received.size() < kDaytimeReplyLength && !ended)
        return reading;
    // A short reply after the end gives a short field that fails the length check and is reported
    // as Garbled. Seven characters or fewer give an empty field.
    const QByteArrayView field = received.size() > kFieldStart
                                     ? received.sliced(kFieldStart, std::min(kFieldLength, received.size() - kFieldStart))
                                     : QByteArrayView();
    reading.utc = readField(field);
    if (reading.utc.isValid()) {
        reading.outcome = DaytimeReading::Outcome::Time;
    } else {
        reading.outcome = DaytimeReading::Outcome::Garbled;
        reading.error = QStringLiteral("“%1”不是有效的日期和时间").arg(printable(field));
    }
    return reading;
}

QString replyText(const QDateTime& utc, const QDateTime& beijing)
{
    // Four-digit years: the same text as "20" + two digits until 2099, and right after.
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    return QStringLiteral("此刻 格林威治时间: ") + utc.toString(format) + QStringLiteral("    北京时间: ")
           + beijing.toString(format);
}

qint64 secondsBetween(quint32 earlierMs, quint32 laterMs)
{
    // Earlier 4294966000 and later 1500 give elapsed 2796 modulo 2^32. Then 4294968796 / 1000 -
    // 4294966000 / 1000 = 4294968 - 4294966 = 2 seconds.
    const quint32 elapsed = laterMs - earlierMs; // modulo 2^32, like the counter
    return (qint64(earlierMs) + elapsed) / 1000 - qint64(earlierMs) / 1000;
}

double clockCorrection(const QDateTime& beijing, const QDateTime& localNow)
{
    // The result is positive when Beijing time is ahead of the local clock.
    return store::toDayCount(beijing) - store::toDayCount(localNow);
}

} // namespace kewa::options
