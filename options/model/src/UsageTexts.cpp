/*
 * Builds the Chinese status texts of the usage page from Settings: counts of boots, runs and
 * rests, two ratings, install and last-run stamps, the rest schedule and the rest content.
 * usageTexts is the entry point. On first use it fills fixed texts and returns early; otherwise it
 * builds each line through the helpers. Ratings come from ratios sorted into five words by band,
 * and a line whose setting has no known case is left as none.
 */
#include "kewa/options/UsageTexts.h"

#include "kewa/store/DateTime.h"

namespace kewa::options {
namespace {

// Shown in place of the ratings on first use and while fewer than ten runs are counted.
const QString kCollecting = QStringLiteral("软件将统计休息自控情况和开机频度");

QString number(qint64 value)
{
    return QString::number(value);
}

// The ratio is kept as a 32-bit float and compared with thresholds in extended
// precision, so a ratio of exactly 0.1, 0.3, 0.6 or 0.85 (none of them exact as a float,
// each rounded up) falls into the band above; 1.0 is exact.
float storedRatio(qint64 numerator, qint64 denominator)
{
    // The division is done in long double and then rounded to float, and that float is what band
    // compares.
    return static_cast<float>(static_cast<long double>(numerator) / static_cast<long double>(denominator));
}

// Maps a ratio to 0..4 with inclusive cut points at 0.1, 0.3, 0.6 and top. With top 0.85, a ratio
// of 0.25 gives 1 and 0.9 gives 4.
int band(float ratio, long double top)
{
    const long double r = ratio;
    if (r <= 0.1L)
        return 0;
    if (r <= 0.3L)
        return 1;
    if (r <= 0.6L)
        return 2;
    // The callers pass different tops: 0.85 for self-control and 1.0 for boot frequency, so as
    // many boots as runs still lands in band 3.
    if (r <= top)
        return 3;
    return 4;
}

// Content codes 0..5 each pick a sentence around the rest-length numeral. Codes 1..4 add the
// invitation to choose again, and any other code gives none.
std::optional<QString> restContentText(qint32 content, const QString& numeral)
{
    const QString lead = QStringLiteral("您选定在") + numeral + QStringLiteral("分钟休息时间,");
    const QString tail = QStringLiteral(",您也可重新选择设置");
    switch (content) {
    case 0: return lead + QStringLiteral("静静休息一会儿,这是专家推荐的最佳休息方案");
    case 1: return lead + QStringLiteral("欣赏您所喜爱的背景音乐") + tail;
    case 2: return lead + QStringLiteral("播放您喜爱的Flash动画") + tail;
    case 3: return lead + QStringLiteral("欣赏Flash动画和背景音乐") + tail;
    case 4: return lead + QStringLiteral("播放您所喜爱的屏幕保护") + tail;
    case 5: return lead + QStringLiteral("电脑屏幕保护,闭目欣赏背景音乐,当会儿活神仙");
    default: return std::nullopt;
    }
}

std::optional<QString> scheduleText(const Settings& s)
{
    const QString& numeral = s.restLengthNumeral;
    // Smart timing takes precedence over the interval choice and always names a 45-minute working
    // span.
    if (s.smartState == 1)
        return QStringLiteral("您设定智能计时,连续工作45分钟休息") + numeral + QStringLiteral("分钟,若四分钟无操作就重新计时");
    static const char* const kMinutes[] = {"30", "45", "50", "60", "75", "90"};
    const QString lead = QStringLiteral("您设定休息间隔为");
    // Choices 1..6 index kMinutes from zero, so choice 3 gives "50".
    if (s.intervalChoice >= 1 && s.intervalChoice <= 6) {
        const QString n = QString::fromLatin1(kMinutes[s.intervalChoice - 1]);
        return lead + n + QStringLiteral("分钟,电脑启动后每隔") + n + QStringLiteral("分钟,提醒督促您休息") + numeral
               + QStringLiteral("分钟");
    }
    // Choice 7 reminds on the full hour and 8 at minute setMinute of each hour; any other choice
    // gives none.
    if (s.intervalChoice == 7)
        return lead + QStringLiteral("每小时运行一次,电脑会在每小时整点提醒您休息") + numeral + QStringLiteral("分");
    if (s.intervalChoice == 8)
        return lead + QStringLiteral("每小时运行一次,电脑会在第") + number(s.setMinute) + QStringLiteral("分钟开始提醒您休息")
               + numeral + QStringLiteral("分");
    return std::nullopt;
}

} // namespace

QString minuteStamp(double days)
{
    // The day count goes through store::fromDayCount and is printed with a two-digit year, down to
    // the minute.
    return store::fromDayCount(days).toString(QStringLiteral("yy-MM-dd hh:mm"));
}

std::optional<QString> runsText(qint32 runs, qint32 completeRests)
{
    const QString r = number(runs);
    const QString c = number(completeRests);
    // The digit count of both numbers together picks one of four ever shorter wordings. For
    // example, 120 runs and 95 rests make 5 digits and the second wording; more than 12 digits
    // give none.
    const qsizetype digits = r.size() + c.size();
    if (digits <= 3)
        return QStringLiteral("软件在") + r + QStringLiteral("次运行中起到保护作用") + c + QStringLiteral("次");
    if (digits <= 5)
        return QStringLiteral("软件") + r + QStringLiteral("次运行中起到保护作用") + c + QStringLiteral("次");
    if (digits <= 7)
        return QStringLiteral("软件") + r + QStringLiteral("次运行中起保护作用") + c + QStringLiteral("次");
    if (digits <= 12)
        return QStringLiteral("软件") + r + QStringLiteral("次运行起保护作用") + c + QStringLiteral("次");
    return std::nullopt;
}

QString selfControlWord(qint32 runs, qint32 completeRests)
{
    static const char* const kWords[] = {"自控能力强,", "自控力较强,", "自控力尚可,", "自控力较弱,", "自控能力差,"};
    // The ratio is the share of runs without a complete rest, widened to 64 bits before
    // subtracting; a low share gets the best word. For example, 20 runs with 17 complete rests
    // give 0.15, which is band 1.
    return QString::fromUtf8(kWords[band(storedRatio(qint64(runs) - completeRests, runs), 0.85L)]);
}

QString bootFrequencyWord(qint32 boots, qint32 runs)
{
    static const char* const kWords[] = {"开机控制好", "开机不频繁", "开机较频繁", "开机显频繁", "开机控制差"};
    // The ratio is boots per run: 5 boots over 40 runs give 0.125, which is band 1.
    return QString::fromUtf8(kWords[band(storedRatio(boots, runs), 1.0L)]);
}

QString referenceTimeText(double referenceTime)
{
    return QStringLiteral("当前基准时间为") + minuteStamp(referenceTime);
}

QString minutesToNextRestText(qint32 minutes)
{
    return QStringLiteral("此刻离下次休息还有") + number(minutes) + QStringLiteral("分钟");
}

UsageTexts usageTexts(const Settings& s)
{
    UsageTexts t;
    // Runs that did not end in a complete rest are counted as exits by password.
    const qint64 passwordExits = qint64(s.runs) - s.completeRests;
    // The lines are separated by carriage returns, and work minutes are shown as whole hours,
    // rounded down.
    t.statisticsHint = QStringLiteral("  软件安装以来  \r您累计开机") + number(s.boots) + QStringLiteral("次") + u'\r'
                       + QStringLiteral("电脑工作") + number(s.workMinutes / 60) + QStringLiteral("小时") + u'\r'
                       + QStringLiteral("输密码退出") + number(passwordExits) + QStringLiteral("次");
    t.runs = runsText(s.runs, s.completeRests);

    // A last run that is empty counts as first use even when runs are recorded.
    t.firstUse = s.runs == 0 || s.lastRun.isEmpty();
    if (t.firstUse) {
        t.ratings = kCollecting;
        t.installation = QStringLiteral("Tovana刚刚安装于") + s.installDate;
        // The first rest is shown one hour (1/24 of a day) after the reference time.
        t.lastRun = QStringLiteral("第一次休息时间是") + minuteStamp(s.referenceTime + 1.0 / 24.0);
        t.schedule = QStringLiteral("间隔时间预设一小时.建议您除修改间隔外,应在休息一次后再设置各种属性");
        t.nextRun = QStringLiteral("提示下次休息时间及剩余时间");
        t.restContent = QStringLiteral("软件预设定三分休息时,随机显示精美图片和背景音乐.您也可下次重新设置");
        return t;
    }

    t.ratings = s.runs < 10 ? kCollecting
                            : QStringLiteral("退出情况") + selfControlWord(s.runs, s.completeRests) + QStringLiteral("  ")
                                  + bootFrequencyWord(s.boots, s.runs);
    t.installation = QStringLiteral("<Tovana>安装于") + s.installDate;
    t.restContent = restContentText(s.restContent(), s.restLengthNumeral);
    t.schedule = scheduleText(s);
    t.lastRun = QStringLiteral("软件上次运行于") + s.lastRun;
    // Minutes are turned into days by dividing by 1440 and added to the reference day count: 30
    // minutes adds about 0.0208 of a day.
    t.nextRun = QStringLiteral("软件下次将于") + minuteStamp(s.referenceTime + double(s.minutesToNextRest) / 1440.0)
                + QStringLiteral("工作");
    return t;
}

} // namespace kewa::options
