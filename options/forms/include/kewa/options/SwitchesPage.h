#pragma once
#include "kewa/options/MessageLine.h"
#include "kewa/options/OptionsServices.h"

#include <QWidget>

#include <memory>

namespace kewa::options {

class Handlers;
class MaximSwitches;
class TimedSwitches;

// The switches page: the daily maxims, the timed functions, and the message line under
// both on which their handlers report.
class SwitchesPage : public QWidget {
    Q_OBJECT

public:
    SwitchesPage(OptionsServices services, Handlers& handlers, QWidget* parent = nullptr);
    ~SwitchesPage() override;

    MaximSwitches& maxims() { return *m_maxims; }
    TimedSwitches& timed() { return *m_timed; }
    MessageLine& messageLine() { return m_line; }

    // The steps of the settings' load that set this page, in the load's order.
    void setUpSwitches();
    void setUpLooks();
    void setUpTimedFunctions();
    // Packs the maxim file and writes its counts; a failure is shown on the message line.
    void tidyUpMaximFile();

    void onShown();

private:
    OptionsServices m_services;
    MessageLine m_line;
    std::unique_ptr<MaximSwitches> m_maxims;
    std::unique_ptr<TimedSwitches> m_timed;
};

} // namespace kewa::options
