/*
 * Builds one reminder sentence per call from seven parts: greeting, holiday, weekend, weather, a
 * middle part, prefix and advice. The parts are kept in members, so the holiday, weekend and
 * uptime remarks carry over to later calls when no new one applies.
 */
#include "kewa/eye/ReminderComposer.h"

#include "ReminderPhrases.h"
#include "kewa/eye/CompositionTick.h"

namespace kewa::eye {

using namespace Qt::StringLiterals;

namespace {
constexpr quint32 kMillisecondsPerHour = 3600000u;
}

ReminderComposer::ReminderComposer(QString ownerName, RandomSource& random, const platform::Uptime& uptime)
    : m_ownerName(std::move(ownerName)), m_random(random), m_uptime(uptime)
{
}

QString ReminderComposer::pickOne(const QStringList& texts)
{
    // The draw happens before the empty check, so an empty list still uses up one draw.
    const int n = m_random.draw();
    if (texts.isEmpty())
        return {};
    return texts.at(n % texts.size());
}

QString ReminderComposer::compose(int month, int day, int hour, int minute, int weekday, int elapsedSeconds)
{
    m_greeting = pickOne(phrases::greetings(m_ownerName));

    if (const QString holiday = phrases::holidayRemark(month, day); !holiday.isEmpty())
        m_holidayRemark = holiday;

    if (weekday == 7)
        m_weekendRemark = u"今天是周末，"_s;
    else if (weekday == 1)
        m_weekendRemark = u"今天星期天，"_s;

    m_weatherRemark = pickOne(phrases::weatherRemarks(month));

    // From minute 38 on the sentence speaks of the coming hour.
    const int adjustedHour = minute >= 38 ? hour + 1 : hour;
    QString adverb;
    QString tail;
    // At 14:40 the minute 40 is at least 38, so the hour becomes 15 with 快 and no tail. At 14:30
    // the hour stays 14 with 已 … 半.
    if (minute <= 24) {
        adverb = u"都"_s;
        tail = u"多"_s;
    } else if (minute <= 37) {
        adverb = u"已"_s;
        tail = u"半"_s;
    } else {
        adverb = u"快"_s;
    }
    if (const auto words = phrases::hourWords(adjustedHour))
        m_hourPhrase = u"现在"_s + adverb + words->period + words->numeral + u"点"_s + tail + u"了！"_s;
    else
        m_hourPhrase.clear();

    m_prefix = pickOne(phrases::prefixes());

    // Integer division truncates, so 4 h 59 min of uptime counts as 4 hours.
    m_uptimeHours = m_uptime.milliseconds() / kMillisecondsPerHour;
    if (const auto remark = phrases::uptimeRemark(m_uptimeHours))
        m_uptimeRemark = *remark;

    m_advice = pickOne(phrases::advice(adjustedHour));

    // Daytime, or a machine that has not run long, gets both parts (one of them empty);
    // a long night alternates between them tick by tick.
    if ((adjustedHour >= 6 && adjustedHour <= 22) || m_uptimeHours <= 3)
        m_middlePart = m_hourPhrase + m_uptimeRemark;
    else if (compositionTick(elapsedSeconds) == CompositionTick::SetA)
        m_middlePart = m_uptimeRemark;
    else if (compositionTick(elapsedSeconds) == CompositionTick::SetB)
        m_middlePart = m_hourPhrase;

    return m_greeting + m_holidayRemark + m_weekendRemark + m_weatherRemark + m_middlePart + m_prefix + m_advice;
}

} // namespace kewa::eye
