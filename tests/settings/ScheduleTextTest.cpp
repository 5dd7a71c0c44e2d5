// The schedule's description, as the settings program shows it and the timer's tooltip.
#include "kewa/settings/ScheduleText.h"

#include <gtest/gtest.h>

namespace kewa::settings {
namespace {

// One row per minute count: the numeral expected for the rest length and the numeral expected for
// the warning lead time.
struct NumeralCase {
    int minutes;
    const char* rest;
    const char* warning;
};

class Numerals : public ::testing::TestWithParam<NumeralCase> {};

// The rows show that the rest numeral follows the count only from 3 to 8, and the warning numeral
// only from 2 to 6; any other count, including -1, 0 and 9, gives 三.
TEST_P(Numerals, MapMinutesToOneChineseNumeral)
{
    EXPECT_EQ(restLengthNumeral(GetParam().minutes), QString::fromUtf8(GetParam().rest));
    EXPECT_EQ(warningNumeral(GetParam().minutes), QString::fromUtf8(GetParam().warning));
}

INSTANTIATE_TEST_SUITE_P(Minutes, Numerals,
                         ::testing::Values(NumeralCase{-1, "三", "三"}, NumeralCase{0, "三", "三"},
                                           NumeralCase{2, "三", "二"}, NumeralCase{3, "三", "三"},
                                           NumeralCase{4, "四", "四"}, NumeralCase{5, "五", "五"},
                                           NumeralCase{6, "六", "六"}, NumeralCase{7, "七", "三"},
                                           NumeralCase{8, "八", "三"}, NumeralCase{9, "三", "三"}));

// Only the final words change with the flag: true inserts 浮动 before 提示, and the two numerals stay
// in the same places either way.
TEST(scheduleDescription, FloatingChangesOnlyTheEnd)
{
    EXPECT_EQ(scheduleDescription(false, QStringLiteral("三"), QStringLiteral("二")),
              QStringLiteral("休息三分钟,提前二分钟提示"));
    EXPECT_EQ(scheduleDescription(true, QStringLiteral("三"), QStringLiteral("二")),
              QStringLiteral("休息三分钟,提前二分钟浮动提示"));
}

} // namespace
} // namespace kewa::settings
