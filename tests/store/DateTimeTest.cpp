/*
 * Checks conversion in both directions between local date-times and day counts measured from
 * midnight of 1899-12-30. It also checks the two-digit log stamp and the refusal of non-finite or
 * huge counts. A count's whole part is the day and its fraction is the time of day, so a
 * correction can be added in days and roll over a year end.
 */
#include "kewa/store/DateTime.h"

#include <gtest/gtest.h>

using namespace kewa::store;

struct DayCase {
    QDateTime local;
    double days;
};

void PrintTo(const DayCase& c, std::ostream* os)
{
    *os << c.local.toString(Qt::ISODate).toStdString();
}

class DayCounts : public ::testing::TestWithParam<DayCase> {};

TEST_P(DayCounts, BothWays)
{
    const DayCase& c = GetParam();
    EXPECT_NEAR(toDayCount(c.local), c.days, 1e-9);
    EXPECT_EQ(fromDayCount(c.days), c.local);
}

// Below the epoch the time is a positive fraction on a negative day: 06:00 on 1899-12-29 is day -1
// plus a quarter, written -1.25, not 0.75 days before the epoch.
INSTANTIATE_TEST_SUITE_P(
    Epoch1899, DayCounts,
    ::testing::Values(DayCase{QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
                      DayCase{QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
                      DayCase{QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
                      DayCase{QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
                      DayCase{QDateTime(QDate(2004, 4, 22), QTime(15, 10)), 38099.0 + (15 * 60 + 10) / 1440.0},
                      DayCase{QDateTime(QDate(2026, 12, 11), QTime(23, 59, 59)), 46367.0 + 86399.0 / 86400.0}));

TEST(DateTime, LogStampIsTwoDigitEverything)
{
    EXPECT_EQ(logStamp(QDateTime(QDate(2004, 5, 1), QTime(9, 5))), "04-05-01 09:05");
    EXPECT_EQ(logStamp(QDateTime(QDate(2010, 12, 31), QTime(23, 59, 59))), "10-12-31 23:59");
}

TEST(DateTime, CorrectionAddsAsDays)
{
    const QDateTime local(QDate(2004, 12, 31), QTime(23, 50));
    const double tenMinutes = 10.0 / 1440.0;
    EXPECT_EQ(logStamp(fromDayCount(toDayCount(local) + tenMinutes)), "05-01-01 00:00");
}

TEST(DateTime, NonFiniteDayCountIsInvalid)
{
    EXPECT_FALSE(fromDayCount(std::numeric_limits<double>::quiet_NaN()).isValid());
    EXPECT_FALSE(fromDayCount(std::numeric_limits<double>::infinity()).isValid());
    EXPECT_FALSE(fromDayCount(1e300).isValid());
}
