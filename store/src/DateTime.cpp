#include "kewa/store/DateTime.h"

#include <cmath>

namespace kewa::store {
namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
constexpr double kLastDay = 2958466.0; // 9999-12-31

} // namespace

double toDayCount(const QDateTime& local)
{
    const qint64 days = kEpoch.daysTo(local.date());
    const double fraction = double(local.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the epoch the fraction still counts forward from midnight, its sign
    // following the whole part, as the format defines it.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime fromDayCount(double days)
{
    // Beyond year 9999 either way the count is garbage, not a date.
    if (!std::isfinite(days) || std::fabs(days) > kLastDay)
        return {};
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    qint64 ms = std::llround(fraction * double(kMsPerDay));
    qint64 wholeDays = qint64(whole);
    if (ms >= kMsPerDay) { // rounding carried into the next day
        ms -= kMsPerDay;
        wholeDays += days >= 0 ? 1 : -1;
    }
    return QDateTime(kEpoch.addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString logStamp(const QDateTime& local)
{
    return local.toString(QStringLiteral("yy-MM-dd hh:mm"));
}

} // namespace kewa::store
