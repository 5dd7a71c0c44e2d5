#pragma once
#include <QDateTime>
#include <QString>

namespace kewa::store {

// Date-times travel as day counts since 1899-12-30 00:00 with the time of day as the
// fraction; they carry no time zone (local wall-clock time).
double toDayCount(const QDateTime& local);
QDateTime fromDayCount(double days);

// "yy-mm-dd hh:mm", the work log's time stamp.
QString logStamp(const QDateTime& local);

} // namespace kewa::store
