/*
 * Shifts a local time by a correction given in days. It returns the input unchanged when the
 * correction or the result would be out of range.
 */
#include "kewa/eye/ClockCorrection.h"

#include <cmath>

namespace kewa::eye {

QDateTime correctedTime(const QDateTime& local, double correctionDays)
{
    constexpr double kMsPerDay = 86400000.0;
    constexpr double kTenThousandYears = 3652425.0; // keeps the milliseconds in range
    if (!std::isfinite(correctionDays) || std::fabs(correctionDays) > kTenThousandYears)
        return local;
    // The local wall-clock fields are reread as UTC, so the shift is plain arithmetic untouched by
    // the local zone; 0.5 days adds 43,200,000 ms.
    const QDateTime corrected =
        QDateTime(local.date(), local.time(), Qt::UTC).addMSecs(std::llround(correctionDays * kMsPerDay));
    // A result outside years 1 to 9999 gives back the uncorrected time.
    const int year = corrected.date().year();
    return year >= 1 && year <= 9999 ? corrected : local;
}

} // namespace kewa::eye
