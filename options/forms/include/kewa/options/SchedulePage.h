#pragma once
#include "kewa/options/OptionsServices.h"

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace kewa::widgets {
class BevelPanel;
class SpinEdit;
} // namespace kewa::widgets

namespace kewa::options {

class Handlers;
struct Settings;

// The rest schedule page: the interval choices, the set minute, the rest length, the
// warning lead and whether the warning floats. Every change is saved at once and told
// on the message panel across the page.
//
// The handlers below may throw StoreError; run from a user's action they are guarded by
// Handlers, run from the program the error ends the step that ran them.
class SchedulePage : public QWidget {
    Q_OBJECT

public:
    SchedulePage(OptionsServices services, Handlers& handlers, QWidget* parent = nullptr);

    // Shows the loaded settings; the controls' handlers run as for a user's change.
    void setUpFromSettings();
    // Takes the set minute and rest length back from their boxes each time the page is shown.
    void refresh();

    // Choices 1 to 7 and 9; the set-minute choice 8 has its own handler.
    void onIntervalChosen(int choice);
    void onSetMinuteChosen(); // also the set-minute box's change handler
    void onRestLengthEdited();
    void onWarningLeadEdited();
    void onFloatingWarningToggled();

    QString message() const;

private:
    QString description() const;
    void setMessage(const QString& text);
    Settings& settings();
    QRadioButton* radio(int number) const;

    OptionsServices m_services;
    Handlers& m_handlers;
    widgets::BevelPanel* m_message = nullptr;
    QList<QRadioButton*> m_radios;
    widgets::SpinEdit* m_minuteBox = nullptr;
    widgets::SpinEdit* m_restBox = nullptr;
    widgets::SpinEdit* m_warningBox = nullptr;
    QCheckBox* m_floatingBox = nullptr;
};

} // namespace kewa::options
