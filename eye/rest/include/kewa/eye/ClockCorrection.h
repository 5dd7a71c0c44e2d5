#pragma once
#include <QDateTime>

namespace kewa::eye {

// The local wall clock moved by the clock correction (days), as the board shows it and
// the end records stamp it; only its date and time fields mean anything. Day counts add
// to the wall clock, so a daylight-saving change in between does not shift it. A
// correction that is not a usable number, or one that would leave the four-digit years
// (every field is cut from the text by position), leaves the local time as it is.
QDateTime correctedTime(const QDateTime& local, double correctionDays);

} // namespace kewa::eye
