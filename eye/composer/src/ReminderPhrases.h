#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// The fixed word lists of the reminder sentence, in their drawing order.
namespace kewa::eye::phrases {

QStringList greetings(const QString& owner);

// Empty when month and day are not a holiday.
QString holidayRemark(int month, int day);

// Seven remarks for the month; empty for a month outside 1-12.
const QStringList& weatherRemarks(int month);

struct HourWords {
    QString period;
    QString numeral;
};
// The words of an adjusted hour 0-24; none in the daytime (6-22).
std::optional<HourWords> hourWords(int adjustedHour);

const QStringList& prefixes();

// The remark for whole hours of uptime; nullopt means "keep the earlier one".
std::optional<QString> uptimeRemark(quint32 hours);

// The advice list for an adjusted hour 0-24.
const QStringList& advice(int adjustedHour);

} // namespace kewa::eye::phrases
