#pragma once
#include "kewa/timer/Schedule.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kewa::timer {

// The work log events the timer deposits itself: its start and its end with the session.
inline const QString kStartEvent = QStringLiteral("开机");
inline const QString kEndEvent = QStringLiteral("关机");

// Said once, in the log and under the tray tooltip, on a Wayland desktop whose compositor
// lacks what a rest needs (the protocols' names), or that cannot be reached (none).
QString waylandNotice(const std::optional<QStringList>& missing);

// The warning "tssj" minutes ahead: "二分钟后休息三分钟,请保存好您的工作".
QString warningText(const TimerConfig& config);

// The tray tooltip: "下次休息 14:30", the smart-timing count, or that a rest runs.
QString tooltipText(const TimerConfig& config, const TimerState& state, const QDateTime& now);

} // namespace kewa::timer
