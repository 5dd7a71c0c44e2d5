#pragma once
#include "kewa/options/OptionsServices.h"

#include <QTime>

class QGroupBox;
class QTimeEdit;
class QWidget;

namespace kewa::widgets {
class SpinEdit;
}

namespace kewa::options {

class ClickPanel;
class Handlers;
class MessageLine;

// The timed functions of the switches page: a program started and stopped at given
// times, and the computer shut down at a time or after idle minutes. Only the choices
// are recorded; the resident timer carries them out.
class TimedSwitches {
public:
    TimedSwitches(QWidget* page, QGroupBox* group, OptionsServices services, Handlers& handlers,
                  MessageLine& line);

    // While the settings load: shows what is armed; drops a timed start that has passed.
    void setUpFromSettings();

    void onChooseProgramClicked();  // "请预选程序"
    void onConfirmClicked();        // "请确定设置"
    void onConfirmDoubleClicked();  // its cancel
    void onShutdownClicked();       // "定时关机"
    void onShutdownDoubleClicked();
    void onIdleShutdownClicked();   // "自动关机"
    void onIdleShutdownDoubleClicked();

private:
    QTime now() const;
    // A stored time that does not read as one is reported, as the program starts.
    std::optional<QTime> storedTime(const QString& text) const;
    static void setPicker(QTimeEdit* picker, const QTime& time);

    OptionsServices m_services;
    MessageLine& m_line;
    QGroupBox* m_group;
    QTimeEdit* m_start = nullptr;
    QTimeEdit* m_stop = nullptr;
    QTimeEdit* m_shutdownTime = nullptr;
    ClickPanel* m_programPanel = nullptr;
    ClickPanel* m_confirmPanel = nullptr;
    widgets::SpinEdit* m_idleMinutes = nullptr;
};

} // namespace kewa::options
