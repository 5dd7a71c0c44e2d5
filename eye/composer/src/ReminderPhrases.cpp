/*
 * Holds the fixed phrase tables the reminder composer draws from. Lists for random choice are
 * either built per call (greetings, which embed the owner name) or kept as function-local statics
 * returned by reference. Single remarks come back as a string or an optional, and the caller
 * treats an empty value and no value differently.
 */
#include "ReminderPhrases.h"

namespace kewa::eye::phrases {

using namespace Qt::StringLiterals;

// Fourteen entries, six of them with the owner's name, so a draw of 123456 picks entry 123456 % 14
// = 4.
QStringList greetings(const QString& owner)
{
    // Entries 1 and 3 are the same on purpose: that greeting comes twice as often.
    return {
        u"哎！朋友,"_s,
        u"哎！"_s + owner + u"，"_s,
        u"喂！朋友,"_s,
        u"哎！"_s + owner + u"，"_s,
        u"哎呀老天！"_s,
        u"哇噻！"_s,
        u"嗨!伙计，"_s,
        u"嗨！"_s + owner + u"，"_s,
        u"嗨嗨嗨！"_s,
        u"哎呀呀！"_s,
        u"我的同志！"_s,
        u"我的"_s + owner + u"！"_s,
        owner + u"！"_s,
        u"喂！"_s + owner + u"，"_s,
    };
}

QString holidayRemark(int month, int day)
{
    // Folds month and day into one key: month 12, day 25 gives 1225. Since days stay below 100,
    // keys never collide. Any other day gives an empty string, and the composer keeps its earlier
    // remark.
    switch (month * 100 + day) {
    case 101: return u"今天是元旦，"_s;
    case 214: return u"今天情人节，"_s;
    case 401: return u"今天愚人节，"_s;
    case 501: return u"今天劳动节，"_s;
    case 1001: return u"今天国庆节，"_s;
    case 1225: return u"今天圣诞节，"_s;
    default: return {};
    }
}

// Returns references to statics built on first use. A month outside 1-12 gets the empty list, and
// pickOne then returns an empty remark.
const QStringList& weatherRemarks(int month)
{
    static const QStringList winter{u"天冷别冻着了！"_s, u"手脚冻麻了吧？"_s, u"您真不怕冷呀！"_s,
                                    u"数九寒天冷不冷？"_s, u"您不觉得冷吗？"_s, u"天可是太冷了！"_s,
                                    u"可别冻感冒了！"_s};
    static const QStringList march{u"您感觉冷不冷？"_s, u"是不是还有点冷？"_s, u"没感到还有点冷！"_s,
                                   u"还有点冷，是吧！"_s, u"不觉得还有点冷？"_s, u"天气还有点冷吧？"_s,
                                   u"天气开始暖和起来了！"_s};
    static const QStringList mild{u"气候是不是很宜人！"_s, u"这天气户外多好？"_s, u"天气可是不冷不热！"_s,
                                  u"多么宜人的天气！"_s, u"这几天气候不错！"_s, u"多可人的季节！"_s,
                                  u"天气好人的心情是不是也好？"_s};
    static const QStringList june{u"您觉得热不热？"_s, u"没感到有点热了？"_s, u"是不是有点热了？"_s,
                                  u"有点热了，是吧！"_s, u"不觉得有点热了？"_s, u"天气有点热了吧！"_s,
                                  u"真是一天天热起来了！"_s};
    static const QStringList summer{u"大伏天热不热！"_s, u"仿佛空气在燃烧！"_s, u"您真不怕热呀！"_s,
                                    u"热得受得了吗！"_s, u"不觉得太热吧！"_s, u"天真是太热了！"_s,
                                    u"别受热中暑了！"_s};
    static const QStringList september{u"您觉得热不热？"_s, u"没感到还有点热？"_s, u"是不是还有点热？"_s,
                                       u"还有点热，是吧！"_s, u"不觉得还有点热？"_s, u"天气还有点热吧！"_s,
                                       u"天气越来越凉爽了！"_s};
    static const QStringList december{u"您感觉冷不冷？"_s, u"是不是有点冷了？"_s, u"没感到有点冷了！"_s,
                                      u"有点冷了，是吧！"_s, u"不觉得有点冷了？"_s, u"天气有点冷了吧？"_s,
                                      u"真是越来越冷了！"_s};
    static const QStringList none;
    switch (month) {
    case 1: case 2: return winter;
    case 3: return march;
    case 4: case 5: case 10: case 11: return mild;
    case 6: return june;
    case 7: case 8: return summer;
    case 9: return september;
    case 12: return december;
    default: return none;
    }
}

// Words exist only for night hours 0-5 and 23-24. Hour 24 comes from 23:38 onwards and reads as
// midnight, like 0. Hours 6-22 give no value, which leaves the hour phrase empty.
std::optional<HourWords> hourWords(int adjustedHour)
{
    switch (adjustedHour) {
    case 0: return HourWords{u"深夜"_s, u"十二"_s};
    case 1: return HourWords{u"半夜"_s, u"一"_s};
    case 2: return HourWords{u"半夜"_s, u"二"_s};
    case 3: return HourWords{u"凌晨"_s, u"三"_s};
    case 4: return HourWords{u"凌晨"_s, u"四"_s};
    case 5: return HourWords{u"凌晨"_s, u"五"_s};
    case 23: return HourWords{u"深夜"_s, u"十一"_s};
    case 24: return HourWords{u"深夜"_s, u"十二"_s};
    default: return std::nullopt;
    }
}

// Thirteen prefixes, so each compose picks the one at draw % 13.
const QStringList& prefixes()
{
    static const QStringList list{u"提醒您，"_s, u"别忘记，"_s, u"听我一句，"_s, u"提醒一句，"_s,
                                  u"别忘了，"_s, u"建议您，"_s, u"提个建议，"_s, u"劝您一句，"_s,
                                  u"听人劝，"_s, u"听我忠告，"_s, u"奉劝您，"_s, u"奉劝一句，"_s,
                                  u"我建议，"_s};
    return list;
}

// Hours 0-3 give an empty string, which clears the remark, and 4-10 each have their own wording.
// Hours 11-50 use the number, so 23 gives 电脑工作23小时了，. Above 50 there is no value, so the composer
// keeps its last remark.
std::optional<QString> uptimeRemark(quint32 hours)
{
    switch (hours) {
    case 0: case 1: case 2: case 3: return QString();
    case 4: return u"连续开机四小时了，"_s;
    case 5: return u"开机持续五小时了，"_s;
    case 6: return u"开机都六个小时了，"_s;
    case 7: return u"电脑工作七小时了，"_s;
    case 8: return u"电脑启动八小时了，"_s;
    case 9: return u"九小时没停机了，"_s;
    case 10: return u"机子烧了十小时了，"_s;
    default:
        if (hours <= 50)
            return u"电脑工作"_s + QString::number(hours) + u"小时了，"_s;
        return std::nullopt;
    }
}

// Bands by adjusted hour: 0-1 and 23-24 get night, 2-4 small hours, 5-7 dawn and 8-22 day. At
// 04:40 the adjusted hour is 5, which already selects dawn.
const QStringList& advice(int adjustedHour)
{
    static const QStringList night{u"夜深了，早点休息去吧。"_s, u"太迟了，快点休息去吧。"_s,
                                   u"熬了半夜了，快休息吧。"_s, u"人不是铁打的，休息吧。"_s,
                                   u"奋战半夜，也该歇歇啦。"_s, u"身体本钱最要紧！"_s};
    static const QStringList smallHours{u"再不休息明早就成熊猫了。"_s, u"身体真不要了？歇息去吧。"_s,
                                        u"别跟身体过不去，休息吧！"_s, u"啥事不得了？明天再干吧。"_s,
                                        u"真的不困？快关机睡觉吧。"_s, u"别再硬撑了，明天再干吧。"_s,
                                        u"只有身体是自己的！"_s};
    static const QStringList dawn{u"电脑和人脑都该休息了。"_s, u"不疼机子也要疼人吧。"_s,
                                  u"机子和人都该歇歇啦。"_s};
    static const QStringList day{u"您最好起身活动活动。"_s, u"为了身体，休息一会吧。"_s,
                                 u"一张一弛，乃文武之道。"_s, u"不会休息就不会工作。"_s,
                                 u"休息一会儿天塌不下来。"_s, u"会休息才能更好工作。"_s,
                                 u"眼睛肯定有些酸痛了吧。"_s, u"做眼保健操会好受一些。"_s,
                                 u"您也应该休息一下了。"_s, u"您不疲劳？放松一下吧。"_s,
                                 u"眼睛要紧，休息几分钟。"_s, u"劳逸结合，悠着点儿吧。"_s};
    if (adjustedHour <= 1 || adjustedHour >= 23)
        return night; // 23:38-23:59 (hour 24) is midnight too: the prefix always needs an advice
    if (adjustedHour <= 4)
        return smallHours;
    if (adjustedHour <= 7)
        return dawn;
    return day;
}

} // namespace kewa::eye::phrases
