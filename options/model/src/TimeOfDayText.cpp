/*
 * Formats and reads times of day in the system locale's long time format with any time-zone field
 * taken out. Both directions go through longTimeFormat, so text written by timeOfDayText reads
 * back through readTimeOfDay.
 */
#include "kewa/options/TimeOfDayText.h"

#include <QLocale>
#include <QRegularExpression>

namespace kewa::options {

QString longTimeFormat()
{
    return longTimeFormat(QLocale::system());
}

QString longTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // A time zone would make the stored time depend on where it is read.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    // Each zone field and the spaces around it become one space, and trimming then drops a
    // trailing one: "h:mm:ss AP t" turns into "h:mm:ss AP".
    format.replace(zone, QStringLiteral(" "));
    format = format.trimmed();
    // The check is by single characters: a format with no 's' or no 'm' falls back to the 24-hour
    // "HH:mm:ss".
    if (!format.contains(QLatin1Char('s')) || !format.contains(QLatin1Char('m')))
        return QStringLiteral("HH:mm:ss");
    return format;
}

QString timeOfDayText(const QTime& time)
{
    return QLocale::system().toString(time, longTimeFormat());
}

std::optional<QTime> readTimeOfDay(const QString& text)
{
    // The text is trimmed before parsing, and an invalid result gives none instead of a null time.
    const QTime time = QLocale::system().toTime(text.trimmed(), longTimeFormat());
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace kewa::options
