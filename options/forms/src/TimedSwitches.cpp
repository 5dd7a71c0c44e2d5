/*
 * Builds and runs the timed functions: a timed program start and stop, a shutdown at a set time,
 * and a shutdown after idle minutes. A click on a panel copies the picked values into the shared
 * Settings as time-of-day text and saves them with that group's change code. A double click clears
 * them and resets the controls. setUpFromSettings restores the controls from the stored texts when
 * the window opens. Every handler runs through handlers.guarded, and pickers the program sets are
 * signal-blocked so that they do not cause extra saves.
 */
#include "kewa/options/TimedSwitches.h"

#include "kewa/options/ClickPanel.h"
#include "kewa/options/Handlers.h"
#include "kewa/options/MessageLine.h"
#include "kewa/options/PageLook.h"
#include "kewa/options/SettingsModel.h"
#include "kewa/platform/Clock.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/settings/TimeOfDayText.h"
#include "kewa/widgets/SpinEdit.h"

#include <QDateTime>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace kewa::options {
namespace {

using widgets::BevelPanel;

// One grey for all the button panels and for the shutdown panel behind them.
const QColor kButtonPanelColour{207, 207, 207};

// The pickers show the same long time format that timeOfDayText stores, so what the user sees
// matches what is saved.
QTimeEdit* addPicker(QWidget* parent, const char* name, const QRect& geometry, const char* tip)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setGeometry(geometry);
    picker->setDisplayFormat(settings::longTimeFormat());
    picker->setToolTip(QString::fromUtf8(tip));
    return picker;
}

ClickPanel* addButtonPanel(QWidget* parent, const char* name, const QRect& geometry, const char* caption,
                           const char* tip)
{
    auto* panel = new ClickPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    panel->setColor(kButtonPanelColour);
    panel->setCaption(QString::fromUtf8(caption));
    panel->setToolTip(QString::fromUtf8(tip));
    return panel;
}

// Drops milliseconds so that comparisons and stored texts work in whole seconds; for example
// 12:00:00.700 becomes 12:00:00 and then equals a stored "12:00:00".
QTime seconds(const QTime& time)
{
    return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

TimedSwitches::TimedSwitches(QWidget* page, QGroupBox* group, OptionsServices services, Handlers& handlers,
                             MessageLine& line)
    : m_services(services), m_line(line), m_group(group)
{
    m_start = addPicker(group, "DateTimePicker1", {8, 24, 89, 24}, "请设定程序运行开始时间");
    addLabel(group, "Label26", {98, 32}, "开始");
    m_stop = addPicker(group, "DateTimePicker2", {8, 72, 89, 24}, "请设定程序运行结束时间");
    addLabel(group, "Label27", {98, 80}, "结束");
    m_programPanel = addButtonPanel(group, "Panel16", {135, 30, 88, 22}, "请预选程序", "请您选择定时启动的程序路径");
    m_confirmPanel = addButtonPanel(group, "Panel17", {135, 72, 88, 22}, "请确定设置", "单击确定所选设置,双击取消设置");

    BevelPanel* shutdown = addPanel(page, "Panel14", {272, 167, 169, 106});
    shutdown->setBevels(BevelPanel::Bevel::Lowered, BevelPanel::Bevel::Raised);
    shutdown->setColor(kButtonPanelColour);
    m_shutdownTime = addPicker(shutdown, "DateTimePicker3", {8, 18, 81, 24}, "请设定定时关机的时间");
    ClickPanel* timed = addButtonPanel(shutdown, "Panel18", {98, 18, 60, 22}, "定时关机", "单击设定关机时间,双击取消设定");
    addLabel(shutdown, "Label10", {8, 64}, "静滞");
    // The range is 20 to 90 minutes, and at most two characters can be typed. The default of 30
    // matches the reset in onIdleShutdownDoubleClicked.
    m_idleMinutes = new widgets::SpinEdit(shutdown);
    m_idleMinutes->setObjectName(QStringLiteral("SpinEdit6"));
    m_idleMinutes->setGeometry(35, 58, 38, 26);
    m_idleMinutes->setRange(20, 90);
    m_idleMinutes->setMaxLength(2);
    m_idleMinutes->setValue(30);
    addLabel(shutdown, "Label16", {76, 64}, "分");
    ClickPanel* idle = addButtonPanel(shutdown, "Panel19", {98, 60, 60, 22}, "自动关机",
                                      "单击确定按设定静滞时间自动关机,双击取消设定");

    // handlers is captured by reference, so it must outlive the panels. Each handler is copied
    // into its connection, and using the panel as context ends the connection when the panel goes.
    auto bind = [&handlers](ClickPanel* panel, void (ClickPanel::*signal)(), std::function<void()> handler) {
        QObject::connect(panel, signal, panel, [&handlers, handler] { handlers.guarded(handler); });
    };
    bind(m_programPanel, &ClickPanel::clicked, [this] { onChooseProgramClicked(); });
    bind(m_confirmPanel, &ClickPanel::clicked, [this] { onConfirmClicked(); });
    bind(m_confirmPanel, &ClickPanel::doubleClicked, [this] { onConfirmDoubleClicked(); });
    bind(timed, &ClickPanel::clicked, [this] { onShutdownClicked(); });
    bind(timed, &ClickPanel::doubleClicked, [this] { onShutdownDoubleClicked(); });
    bind(idle, &ClickPanel::clicked, [this] { onIdleShutdownClicked(); });
    bind(idle, &ClickPanel::doubleClicked, [this] { onIdleShutdownDoubleClicked(); });
    // A picker's time is taken only by its panel; a change alone is still announced.
    for (QTimeEdit* picker : {m_start, m_stop}) {
        // saveSettings writes nothing until the load has finished, so changes made while the
        // window is set up are not stored.
        QObject::connect(picker, &QTimeEdit::timeChanged, picker, [this, &handlers] {
            handlers.guarded([this] { m_services.model.saveSettings(kTimedProgramChanged); });
        });
    }
    QObject::connect(m_shutdownTime, &QTimeEdit::timeChanged, m_shutdownTime, [this, &handlers] {
        handlers.guarded([this] { m_services.model.saveSettings(kTimedShutdownChanged); });
    });
}

// The injected clock's time of day, cut to whole seconds like the picker values it is compared
// with.
QTime TimedSwitches::now() const
{
    return seconds(m_services.clock.now().time());
}

// The blocker re-enables signals when it goes out of scope at the end of the function.
void TimedSwitches::setPicker(QTimeEdit* picker, const QTime& time)
{
    // Set by the program: no change event, as with the user's pickers.
    const QSignalBlocker quiet(picker);
    picker->setTime(seconds(time));
}

// An unreadable text also puts up a dialog that names the text; the caller receives a null
// optional.
std::optional<QTime> TimedSwitches::storedTime(const QString& text) const
{
    std::optional<QTime> time = settings::readTimeOfDay(text);
    if (!time)
        m_services.dialogs.showMessage(QStringLiteral("“%1”不是有效的时间").arg(text));
    return time;
}

// A cancelled dialog returns empty, which keeps the earlier program. The captions, the message and
// the save happen in either case.
void TimedSwitches::onChooseProgramClicked()
{
    Settings& s = m_services.model.settings();
    const QString chosen =
        m_services.dialogs.chooseFile(QStringLiteral("请选择您希望定时启动的程序"), QStringLiteral("/"), {}).value_or(QString());
    if (!chosen.isEmpty())
        s.timedProgram = chosen;
    m_programPanel->setCaption(QStringLiteral("程序已选定"));
    m_line.show(QStringLiteral("您预选的程序路径: ") + s.timedProgram);
    m_programPanel->setToolTip(QStringLiteral("您也可重新选择定时启动的程序路径"));
    m_services.model.saveSettings(kTimedProgramChanged);
}

void TimedSwitches::onConfirmClicked()
{
    Settings& s = m_services.model.settings();
    // Nothing is armed or saved until a program has been chosen.
    if (s.timedProgram.isEmpty())
        return;
    s.timedProgramArmed = 1;
    s.timedStart = settings::timeOfDayText(m_start->time());
    s.timedStop = settings::timeOfDayText(m_stop->time());
    m_services.model.saveSettings(kTimedProgramChanged);
    m_confirmPanel->setCaption(QStringLiteral("设置已确定"));
    m_confirmPanel->setToolTip(QStringLiteral("单击可重新确定设置,双击取消设置"));
    // The stop must be strictly after the start to count as the same day. Start 22:00:00 with stop
    // 01:00:00 gives false and the next-day wording; equal times also give the next-day wording.
    const bool sameDay = seconds(m_stop->time()) > seconds(m_start->time());
    m_line.show(QStringLiteral("您已预定: 所选程序") + s.timedStart + (sameDay ? QStringLiteral("开始 ") : QStringLiteral("开始 明天"))
                + s.timedStop + QStringLiteral("结束"));
}

// Disarms without clearing the program path. The pickers are set with signals blocked, so the
// single save at the end stores the change.
void TimedSwitches::onConfirmDoubleClicked()
{
    m_services.model.settings().timedProgramArmed = 0;
    m_programPanel->setCaption(QStringLiteral("请预选程序"));
    m_confirmPanel->setCaption(QStringLiteral("请确定设置"));
    m_line.show(QStringLiteral("定时启动和关闭程序设置已取消!"));
    m_group->setTitle(MessageLine::kTimedCaption);
    // addSecs wraps at midnight: at 23:50:00 the start becomes 00:20:00 and the stop 01:20:00.
    setPicker(m_start, now().addSecs(30 * 60));
    setPicker(m_stop, now().addSecs(90 * 60));
    m_services.model.saveSettings(kTimedProgramChanged);
}

void TimedSwitches::onShutdownClicked()
{
    Settings& s = m_services.model.settings();
    s.shutdownMode = 1;
    s.shutdownTime = settings::timeOfDayText(m_shutdownTime->time());
    m_services.model.saveSettings(kTimedShutdownChanged);
    // The shutdown counts as today only if the picked time is strictly later than now. At
    // 18:00:00, a picked 07:30:00 gives the next-day wording.
    const bool today = seconds(m_shutdownTime->time()) > now();
    m_line.show((today ? QStringLiteral("您已设定: ") : QStringLiteral("您已设定: 明天")) + s.shutdownTime
                + QStringLiteral("定时关机!"));
}

void TimedSwitches::onShutdownDoubleClicked()
{
    Settings& s = m_services.model.settings();
    // Mode 0 with an empty time clears a timed shutdown. Because the mode field is shared, this
    // also ends an idle shutdown.
    s.shutdownMode = 0;
    s.shutdownTime.clear();
    m_services.model.saveSettings(kTimedShutdownChanged);
    m_line.show(QStringLiteral("定时关机设置已取消!"));
    setPicker(m_shutdownTime, now().addSecs(30 * 60));
}

// Stores the box's text rather than its number, along with mode 2 and smart state 2. Since mode 2
// is set in the shared field, it replaces any timed shutdown.
void TimedSwitches::onIdleShutdownClicked()
{
    Settings& s = m_services.model.settings();
    // Minutes outside the box's limits, or none, would leave the timer without a
    // sensible wait: they are brought inside first.
    m_idleMinutes->setValue(m_idleMinutes->clamped(m_idleMinutes->value()));
    s.shutdownMode = 2;
    s.idleMinutes = m_idleMinutes->text();
    s.smartState = 2;
    m_services.model.saveSettings(kIdleShutdownChanged);
    m_line.show(QStringLiteral("您已设定: 电脑静滞[键盘鼠标不动]") + s.idleMinutes + QStringLiteral("分钟自动关机!"));
}

void TimedSwitches::onIdleShutdownDoubleClicked()
{
    Settings& s = m_services.model.settings();
    s.shutdownMode = 0;
    s.idleMinutes.clear();
    m_services.model.saveSettings(kIdleShutdownChanged);
    m_line.show(QStringLiteral("自动关机[键盘鼠标静滞]设置已取消!"));
    // Back to the constructor's default of 30 minutes.
    m_idleMinutes->setText(QStringLiteral("30"));
    m_group->setTitle(MessageLine::kTimedCaption);
}

// Must run after the load, because it reads the copy. Cleared arming is stored only by the next
// save, since this function saves nothing.
void TimedSwitches::setUpFromSettings()
{
    Settings& s = m_services.model.settings();
    const std::optional<QTime> start = s.timedStart.isEmpty() ? std::nullopt : storedTime(s.timedStart);
    // Only the time of day is compared, with no date. A start stored as 08:00:00, seen at
    // 09:15:00, falls to the else branch and is disarmed.
    if (start && *start > now() && s.timedProgramArmed == 1) {
        m_programPanel->setCaption(QStringLiteral("程序已选定"));
        m_line.show(QStringLiteral("定时启动程序:") + s.timedProgram + QStringLiteral(",修改吗?"));
        m_confirmPanel->setCaption(QStringLiteral("设置已确定"));
        setPicker(m_start, *start);
        // If the stored stop cannot be read, the stop picker keeps whatever it held before.
        if (const std::optional<QTime> stop = storedTime(s.timedStop))
            setPicker(m_stop, *stop);
        m_confirmPanel->setToolTip(QStringLiteral("单击可重新确定所选设置,双击取消设置"));
        m_programPanel->setToolTip(QStringLiteral("您也可重新选择定时启动的程序路径"));
    } else {
        // A start time that has passed ends the timed start; the next save stores that.
        if (!s.timedStart.isEmpty())
            s.timedProgramArmed = 0;
        setPicker(m_start, now().addSecs(30 * 60));
        setPicker(m_stop, now().addSecs(90 * 60));
    }

    // Mode 1 with an empty time leaves the shutdown picker untouched. Any unknown mode leaves all
    // shutdown controls as they are.
    switch (s.shutdownMode) {
    case 0:
        setPicker(m_shutdownTime, now().addSecs(30 * 60));
        break;
    case 1:
        if (!s.shutdownTime.isEmpty()) {
            const std::optional<QTime> at = storedTime(s.shutdownTime);
            setPicker(m_shutdownTime, at ? *at : now().addSecs(30 * 60));
            // A stored time that cannot be read falls back to now plus 30 minutes and counts as
            // not today.
            const bool today = at && *at > now();
            m_line.show((today ? QStringLiteral("您已设定: ") : QStringLiteral("您已设定: 明天")) + s.shutdownTime
                        + QStringLiteral("定时关机!,修改吗?"));
        }
        break;
    case 2:
        setPicker(m_shutdownTime, now().addSecs(30 * 60));
        // The stored minutes go into the box as text without clamping; they are clamped only when
        // the idle panel is clicked.
        m_idleMinutes->setText(s.idleMinutes);
        m_line.show(QStringLiteral("您已设定: 电脑静滞[键盘鼠标不动]") + s.idleMinutes + QStringLiteral("分钟自动关机! 修改吗?"));
        break;
    default:
        break;
    }
}

} // namespace kewa::options
