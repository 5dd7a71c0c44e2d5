/*
 * Builds the schedule description shown for the rest settings from a rest length, a warning time
 * and whether the warning floats.
 */
#include "kewa/settings/ScheduleText.h"

namespace kewa::settings {

QString restLengthNumeral(int minutes)
{
    switch (minutes) {
    case 4: return QStringLiteral("四");
    case 5: return QStringLiteral("五");
    case 6: return QStringLiteral("六");
    case 7: return QStringLiteral("七");
    case 8: return QStringLiteral("八");
    // Lengths outside 4 to 8, and 3 itself, give 三.
    default: return QStringLiteral("三");
    }
}

QString warningNumeral(int minutes)
{
    switch (minutes) {
    case 2: return QStringLiteral("二");
    case 4: return QStringLiteral("四");
    case 5: return QStringLiteral("五");
    case 6: return QStringLiteral("六");
    // Only 2, 4, 5 and 6 are named; any other value gives 三.
    default: return QStringLiteral("三");
    }
}

QString scheduleDescription(bool floating, const QString& restNumeral, const QString& warningNumeral)
{
    // Example: floating with 五 and 二 gives 休息五分钟,提前二分钟浮动提示.
    return QStringLiteral("休息") + restNumeral + QStringLiteral("分钟,提前") + warningNumeral
           + (floating ? QStringLiteral("分钟浮动提示") : QStringLiteral("分钟提示"));
}

} // namespace kewa::settings
