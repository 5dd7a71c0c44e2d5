/*
 * Builds the timer's user-facing Chinese texts: the warning before a rest, the notice given when
 * the Wayland desktop cannot block input, and the tooltip. The tooltip reports, in order of
 * precedence, a rest in progress, smart-timing progress, or the clock time of the next rest.
 */
#include "kewa/timer/TimerTexts.h"

#include "kewa/settings/ScheduleText.h"

namespace kewa::timer {

QString warningText(const TimerConfig& config)
{
    return settings::warningNumeral(config.warningLead) + QStringLiteral("分钟后休息")
           + settings::restLengthNumeral(config.restLength) + QStringLiteral("分钟,请保存好您的工作");
}

QString waylandNotice(const std::optional<QStringList>& missing)
{
    // A present list names the missing parts, joined with commas; an absent one means the desktop
    // could not be reached at all.
    const QString lacking = missing ? QStringLiteral("Wayland 桌面缺少 ") + missing->join(QStringLiteral(", "))
                                    : QStringLiteral("无法连接 Wayland 桌面");
    return lacking + QStringLiteral(",休息时无法阻止其他程序的键盘和鼠标输入");
}

QString tooltipText(const TimerConfig& config, const TimerState& state, const QDateTime& now)
{
    if (state.restRunning)
        return QStringLiteral("正在休息");
    if (state.smartTiming && !state.workSince)
        return QStringLiteral("智能计时: 离开电脑,重新计时");
    if (state.smartTiming && !state.restThenWorkUntil.isValid()) {
        // Whole minutes since work began: integer division drops the remainder, and the result is
        // held at 0 if now lies before workSince. For example, 125 seconds of work gives 2.
        const qint64 minutes = std::max<qint64>(state.workSince->msecsTo(now) / kMinuteMs, 0);
        return QStringLiteral("智能计时: 已连续工作%1分钟,%2分钟时休息").arg(minutes).arg(kSmartWorkMinutes);
    }
    const std::optional<QDateTime> rest = nextRest(config, state);
    // With no next rest, the tooltip is empty.
    if (!rest)
        return QString();
    return QStringLiteral("下次休息 ") + rest->toString(QStringLiteral("HH:mm"));
}

} // namespace kewa::timer
