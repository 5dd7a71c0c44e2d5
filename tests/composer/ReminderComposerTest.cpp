/*
 * Table-driven tests of the reminder composer. Each case builds one composer with an owner name,
 * scripted draws and a fixed uptime, then composes for each call's date, time, weekday and tick in
 * order. It checks the sentence and that exactly four draws were taken. The sentences seen run
 * greeting, then any holiday and weekend phrase, weather, any uptime or hour remark, prefix and
 * advice. Several cases call twice to show state the composer carries between calls.
 */
#include "kewa/eye/ReminderComposer.h"
#include "kewa/testing/Doubles.h"
#include "kewa/testing/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <vector>

using kewa::eye::ReminderComposer;
using kewa::testing::FixedUptime;
using kewa::testing::ScriptedRandom;

namespace {

// Uptime in milliseconds: hours(3, 59) = 239 * 60000 = 14340000, one minute short of the four-hour
// remark.
constexpr quint32 hours(quint32 h, quint32 minutes = 0) { return (h * 60u + minutes) * 60000u; }

// Weekdays: 1 = Sunday .. 7 = Saturday.
constexpr int kSunday = 1, kMonday = 2, kWednesday = 4, kThursday = 5, kFriday = 6, kSaturday = 7;

struct Call {
    // weekday follows the kSunday..kSaturday numbering; hour and minute pick the hour phrase and
    // the advice list.
    int month, day, hour, minute, weekday;
    quint32 uptimeMs;
    // The board tick of the call, which decides between set A and set B behaviour where the two
    // differ.
    int elapsedSeconds;
    // Each draw is taken modulo its list's length, so 999999 still picks a valid entry; which
    // advice list is used depends on the hour.
    std::array<int, 4> draws; // greeting, weather, prefix, advice
    const char* expected;
};

struct ComposerCase {
    const char* name;
    const char* owner;
    // Calls share one composer. A 50-hour remark is kept at 51 hours, though 51 hours on a first
    // call gives none. The Christmas and Sunday phrases stay past midnight into the next day. A
    // drop below four hours clears the remark.
    std::vector<Call> calls; // one composer, called in this order
};

void PrintTo(const ComposerCase& c, std::ostream* os) { *os << c.name; }

// Night rows at two o'clock: with six hours up, tick 17 gives the uptime remark and tick 32 the
// hour phrase; with two hours up, both ticks give the hour phrase; with sixty hours up, set A
// shows neither.
class ComposerTable : public ::testing::TestWithParam<ComposerCase> {};

TEST_P(ComposerTable, ComposesTheExpectedSentences)
{
    // With an empty owner, greeting 12 leaves only the exclamation mark, and greeting 1 keeps a
    // bare comma after it.
    const ComposerCase& c = GetParam();
    ScriptedRandom random;
    FixedUptime uptime;
    // Built once per case, outside the loop, so later calls see what earlier ones left.
    ReminderComposer composer(QString::fromUtf8(c.owner), random, uptime);
    int number = 0;
    for (const Call& call : c.calls) {
        ++number;
        // Exactly four draws are scripted per call, matching the check below.
        random.script({call.draws[0], call.draws[1], call.draws[2], call.draws[3]});
        // Uptime is set per call, so a later call can drop below, or wrap past, an earlier one.
        uptime.set(call.uptimeMs);
        const QString text =
            composer.compose(call.month, call.day, call.hour, call.minute, call.weekday, call.elapsedSeconds);
        // Compared as UTF-8 strings so a mismatch prints readable text; the composition number
        // tells which call of a case failed.
        EXPECT_EQ(text.toStdString(), std::string(call.expected)) << "composition " << number;
        // The count is checked even when a sentence part is absent, such as a missing uptime
        // remark.
        EXPECT_EQ(random.drawn(), 4) << "one draw each for greeting, weather, prefix and advice";
    }
}

// Rows of the day: Thursday 22 April 2004 at 15:10 unless said otherwise; draws {0,0,0,0}
// give 哎！朋友, 气候是不是很宜人！ 提醒您， and the first advice of the hour's list.
const ComposerCase kCases[] = {
    {"example_thursday_afternoon_five_hours", "小明",
     {{4, 22, 15, 10, kThursday, hours(5), 17, {5, 3, 5, 10},
       "哇噻！多么宜人的天气！开机持续五小时了，建议您，眼睛要紧，休息几分钟。"}}},
    {"draws_are_taken_modulo_the_list_length", "小明",
     {{4, 22, 15, 10, kThursday, hours(5), 17, {999999, 999999, 999999, 999999},
       "嗨！小明，气候是不是很宜人！开机持续五小时了，提醒您，不会休息就不会工作。"}}},
    {"empty_owner_greeting_12_is_a_lone_mark", "",
     {{4, 22, 15, 10, kThursday, hours(2), 17, {12, 0, 0, 0}, "！气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"empty_owner_greeting_1", "",
     {{4, 22, 15, 10, kThursday, hours(2), 17, {1, 0, 0, 0}, "哎！，气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"owner_greetings_and_ascii_marks", "小明",
     {{4, 22, 15, 10, kThursday, hours(2), 17, {11, 0, 0, 0}, "我的小明！气候是不是很宜人！提醒您，您最好起身活动活动。"},
      {4, 22, 15, 10, kThursday, hours(2), 32, {13, 0, 0, 0}, "喂！小明，气候是不是很宜人！提醒您，您最好起身活动活动。"},
      {4, 22, 15, 10, kThursday, hours(2), 47, {6, 0, 0, 0}, "嗨!伙计，气候是不是很宜人！提醒您，您最好起身活动活动。"},
      {4, 22, 15, 10, kThursday, hours(2), 62, {2, 0, 0, 0}, "喂！朋友,气候是不是很宜人！提醒您，您最好起身活动活动。"}}},

    // Holidays and weekends.
    {"labour_day_on_a_saturday", "小明",
     {{5, 1, 10, 0, kSaturday, hours(2), 17, {0, 1, 0, 1},
       "哎！朋友,今天劳动节，今天是周末，这天气户外多好？提醒您，为了身体，休息一会吧。"}}},
    {"new_year", "小明",
     {{1, 1, 10, 0, kThursday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,今天是元旦，天冷别冻着了！提醒您，您最好起身活动活动。"}}},
    {"valentines_day_on_a_saturday", "小明",
     {{2, 14, 10, 0, kSaturday, hours(2), 17, {0, 0, 0, 0},
       "哎！朋友,今天情人节，今天是周末，天冷别冻着了！提醒您，您最好起身活动活动。"}}},
    {"april_fools_day", "小明",
     {{4, 1, 10, 0, kThursday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,今天愚人节，气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"national_day", "小明",
     {{10, 1, 10, 0, kFriday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,今天国庆节，气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"christmas_remark_stays_after_midnight", "小明",
     {{12, 25, 23, 50, kSaturday, hours(2), 152, {0, 0, 0, 0},
       "哎！朋友,今天圣诞节，今天是周末，您感觉冷不冷？现在快深夜十二点了！提醒您，夜深了，早点休息去吧。"},
      {12, 26, 0, 10, kSunday, hours(2), 167, {0, 0, 0, 0},
       "哎！朋友,今天圣诞节，今天星期天，您感觉冷不冷？现在都深夜十二点多了！提醒您，夜深了，早点休息去吧。"}}},
    {"saturday_into_sunday", "小明",
     {{5, 8, 23, 50, kSaturday, hours(2), 17, {0, 0, 0, 0},
       "哎！朋友,今天是周末，气候是不是很宜人！现在快深夜十二点了！提醒您，夜深了，早点休息去吧。"},
      {5, 9, 0, 5, kSunday, hours(2), 32, {0, 0, 0, 0},
       "哎！朋友,今天星期天，气候是不是很宜人！现在都深夜十二点多了！提醒您，夜深了，早点休息去吧。"}}},
    {"sunday_into_monday_keeps_sunday", "小明",
     {{5, 9, 23, 50, kSunday, hours(2), 17, {0, 0, 0, 0},
       "哎！朋友,今天星期天，气候是不是很宜人！现在快深夜十二点了！提醒您，夜深了，早点休息去吧。"},
      {5, 10, 0, 5, kMonday, hours(2), 32, {0, 0, 0, 0},
       "哎！朋友,今天星期天，气候是不是很宜人！现在都深夜十二点多了！提醒您，夜深了，早点休息去吧。"}}},

    // The hour phrase: adverb and tail by minute, the coming hour from minute 38.
    {"five_thirty_seven", "小明",
     {{4, 22, 5, 37, kThursday, hours(2), 17, {0, 0, 0, 2}, "哎！朋友,气候是不是很宜人！现在已凌晨五点半了！提醒您，机子和人都该歇歇啦。"}}},
    {"five_thirty_eight_is_daytime_with_dawn_advice", "小明",
     {{4, 22, 5, 38, kThursday, hours(2), 17, {0, 0, 0, 2}, "哎！朋友,气候是不是很宜人！提醒您，机子和人都该歇歇啦。"}}},
    {"one_twenty_four_and_one_twenty_five", "小明",
     {{4, 22, 1, 24, kThursday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在都半夜一点多了！提醒您，夜深了，早点休息去吧。"},
      {4, 22, 1, 25, kThursday, hours(2), 32, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在已半夜一点半了！提醒您，夜深了，早点休息去吧。"}}},
    {"three_thirty", "小明",
     {{4, 22, 3, 30, kThursday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在已凌晨三点半了！提醒您，再不休息明早就成熊猫了。"}}},
    {"four_forty_five", "小明",
     {{4, 22, 4, 45, kThursday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在快凌晨五点了！提醒您，电脑和人脑都该休息了。"}}},
    {"twenty_two_forty", "小明",
     {{4, 22, 22, 40, kThursday, hours(2), 17, {0, 0, 0, 5}, "哎！朋友,气候是不是很宜人！现在快深夜十一点了！提醒您，身体本钱最要紧！"}}},
    // The advice lists change at the adjusted hours 8 and 23 as well.
    {"seven_thirty_seven_and_thirty_eight", "小明",
     {{4, 22, 7, 37, kThursday, hours(2), 17, {0, 0, 0, 2}, "哎！朋友,气候是不是很宜人！提醒您，机子和人都该歇歇啦。"},
      {4, 22, 7, 38, kThursday, hours(2), 32, {0, 0, 0, 2}, "哎！朋友,气候是不是很宜人！提醒您，一张一弛，乃文武之道。"}}},
    {"twenty_two_thirty_seven_is_still_daytime", "小明",
     {{4, 22, 22, 37, kThursday, hours(9), 17, {0, 0, 0, 11},
       "哎！朋友,气候是不是很宜人！九小时没停机了，提醒您，劳逸结合，悠着点儿吧。"}}},
    {"hour_24_first_composition_ends_with_advice", "小明",
     {{4, 22, 23, 45, kThursday, hours(2), 17, {0, 0, 0, 4}, "哎！朋友,气候是不是很宜人！现在快深夜十二点了！提醒您，奋战半夜，也该歇歇啦。"}}},

    // Night with a long uptime: the uptime remark at set A, the hour phrase at set B.
    {"two_oclock_six_hours_alternates", "小明",
     {{4, 22, 2, 0, kThursday, hours(6), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！开机都六个小时了，提醒您，再不休息明早就成熊猫了。"},
      {4, 22, 2, 0, kThursday, hours(6), 32, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在都半夜二点多了！提醒您，再不休息明早就成熊猫了。"}}},
    {"two_oclock_two_hours_always_the_hour", "小明",
     {{4, 22, 2, 0, kThursday, hours(2), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在都半夜二点多了！提醒您，再不休息明早就成熊猫了。"},
      {4, 22, 2, 0, kThursday, hours(2), 32, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！现在都半夜二点多了！提醒您，再不休息明早就成熊猫了。"}}},
    {"two_oclock_sixty_hours_set_a_has_no_remark", "小明",
     {{4, 22, 2, 0, kThursday, hours(60), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！提醒您，再不休息明早就成熊猫了。"}}},

    // Uptime remarks.
    {"three_hours_fifty_nine_minutes", "小明",
     {{4, 22, 15, 10, kThursday, hours(3, 59), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"four_hours", "小明",
     {{4, 22, 15, 10, kThursday, hours(4), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！连续开机四小时了，提醒您，您最好起身活动活动。"}}},
    {"eleven_hours", "小明",
     {{4, 22, 15, 10, kThursday, hours(11), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！电脑工作11小时了，提醒您，您最好起身活动活动。"}}},
    {"fifty_one_hours_keeps_the_earlier_remark", "小明",
     {{4, 22, 15, 10, kThursday, hours(50), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！电脑工作50小时了，提醒您，您最好起身活动活动。"},
      {4, 22, 15, 10, kThursday, hours(51), 32, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！电脑工作50小时了，提醒您，您最好起身活动活动。"}}},
    {"fifty_one_hours_first", "小明",
     {{4, 22, 15, 10, kThursday, hours(51), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"back_below_four_hours_clears_the_remark", "小明",
     {{4, 22, 15, 10, kThursday, hours(9), 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！九小时没停机了，提醒您，您最好起身活动活动。"},
      {4, 22, 15, 10, kThursday, hours(0, 1), 32, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！提醒您，您最好起身活动活动。"}}},
    {"count_wraps_after_49_7_days", "小明",
     {{4, 22, 15, 10, kThursday, 0xFFFFFFFFu, 17, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！提醒您，您最好起身活动活动。"},
      {4, 22, 15, 10, kThursday, hours(5), 32, {0, 0, 0, 0}, "哎！朋友,气候是不是很宜人！开机持续五小时了，提醒您，您最好起身活动活动。"}}},

    // The weather list of each month group, by its last entry.
    {"weather_february", "小明",
     {{2, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,可别冻感冒了！提醒您，您最好起身活动活动。"}}},
    {"weather_march", "小明",
     {{3, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,天气开始暖和起来了！提醒您，您最好起身活动活动。"}}},
    {"weather_may", "小明",
     {{5, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,天气好人的心情是不是也好？提醒您，您最好起身活动活动。"}}},
    {"weather_june", "小明",
     {{6, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,真是一天天热起来了！提醒您，您最好起身活动活动。"}}},
    {"weather_july", "小明",
     {{7, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,别受热中暑了！提醒您，您最好起身活动活动。"}}},
    {"weather_august", "小明",
     {{8, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,别受热中暑了！提醒您，您最好起身活动活动。"}}},
    {"weather_september", "小明",
     {{9, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,天气越来越凉爽了！提醒您，您最好起身活动活动。"}}},
    {"weather_november", "小明",
     {{11, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,天气好人的心情是不是也好？提醒您，您最好起身活动活动。"}}},
    {"weather_december", "小明",
     {{12, 15, 10, 0, kWednesday, hours(2), 17, {0, 6, 0, 0}, "哎！朋友,真是越来越冷了！提醒您，您最好起身活动活动。"}}},
};

// Boundaries traced in the table: minute 38 counts toward the coming hour, so 5:38 is daytime with
// no hour phrase while 5:37 says half past five. 1:24 reads 'past one' and 1:25 'half past one'.
// Uptime remarks start at four hours and give a numeric count at eleven. They vanish when the
// millisecond count wraps at 0xFFFFFFFF. Draw 6 shows each month group's last weather entry, which
// July and August share, as do May and November.
INSTANTIATE_TEST_SUITE_P(Sentences, ComposerTable, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
