#pragma once
#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

namespace kewa::options {

// Times of day as the timed functions store them: in the user's long time format
// without its time zone, and always with seconds.
QString longTimeFormat();
// The same rule in another locale: what a program running under it writes.
QString longTimeFormat(const QLocale& locale);
QString timeOfDayText(const QTime& time);
// A null optional when the text does not read as a time of day in that format.
std::optional<QTime> readTimeOfDay(const QString& text);

} // namespace kewa::options
