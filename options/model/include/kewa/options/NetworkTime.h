#pragma once
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

namespace kewa::options {

// The Daytime server asked for the time: $KEWA_DAYTIME_HOST and $KEWA_DAYTIME_PORT, else
// time.nist.gov port 13, whose replies have the layout read below; the query gives up
// after $KEWA_DAYTIME_TIMEOUT_MS, else 30 seconds.
struct DaytimeServer {
    QString host;
    quint16 port = 13;
    int timeoutMs = 30000;

    static DaytimeServer fromEnvironment();
};

// A reply starts with a line feed, a five-digit day number and a blank; characters 8 to
// 24 (counted from 1) are the UTC date and time as "YY-MM-DD HH:MM:SS". Nothing beyond
// them is needed, so no more than this is ever read.
constexpr qsizetype kDaytimeReplyLength = 24;

struct DaytimeReading {
    enum class Outcome {
        Incomplete, // fewer characters than needed so far; more may come
        Garbled,    // not a date and time, or the reply ended too soon
        Time,
    };
    Outcome outcome = Outcome::Incomplete;
    QDateTime utc;  // Time: the moment sent, in UTC
    QString error;  // Garbled: the conversion error the user is shown
};

// `ended` tells that the server has closed the connection: no more characters will come.
DaytimeReading readDaytimeReply(QByteArrayView received, bool ended);

// "此刻 格林威治时间: 2023-02-25 12:34:57    北京时间: 2023-02-25 20:34:57"
QString replyText(const QDateTime& utc, const QDateTime& beijing);

// Whole seconds between two readings of the 32-bit milliseconds-since-start counter, each
// truncated to seconds; a wrap of the counter in between still counts forward.
qint64 secondsBetween(quint32 earlierMs, quint32 laterMs);

// The clock correction "sc" in days: what the rests add to the local time to show
// Beijing time.
double clockCorrection(const QDateTime& beijing, const QDateTime& localNow);

inline const QString kNetworkTimeCaption = QStringLiteral("联网矫正时间");
inline const QString kSetClockCaption = QStringLiteral("更新系统时间");
inline const QString kQueryingText =
    QStringLiteral("                    电脑正通过internet获取标准时间,请稍等... ...");
inline const QString kClockSetText =
    QStringLiteral("您的电脑系统时间已经矫正     请注意:电脑右下角时间一分钟内自动更新");
// Our own wording for a system that does not let us set its clock.
inline const QString kClockNotSetText =
    QStringLiteral("系统不允许本程序更改时间(需要管理员权限),电脑时间未变,休息时将显示北京时间");
inline const QString kNoReplyText =
    QStringLiteral(" 联网失败!  请检查您的电脑是否联网(注意是连接在互联网而不是局域网)");
inline const QString kReplyTextStart = QStringLiteral("此刻");
inline const QString kNetworkTimeEvent = QStringLiteral("联网矫正时间");

} // namespace kewa::options
