#pragma once
#include "kewa/options/OptionsServices.h"

namespace kewa::options {

// The information page's two work log buttons. Neither saves the settings: they read and
// write the store directly.
class WorkLogActions {
public:
    explicit WorkLogActions(OptionsServices services) : m_services(services) {}

    // Shows the ten filed entries in one message box, oldest first.
    void onShowLogClicked();
    // Rest now, then an hour of work: records the bargain and starts a rest at once,
    // unless smart timing is in force or being left.
    void onRestThenWorkClicked();

private:
    OptionsServices m_services;
};

} // namespace kewa::options
