#pragma once
#include "kewa/platform/Beeper.h"
#include "kewa/platform/Clock.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/KeyboardBlocker.h"
#include "kewa/platform/PointerConfiner.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/platform/ScreenGeometry.h"
#include "kewa/platform/Uptime.h"

#include <QString>

#include <functional>

namespace kewa::eye {

// What the rest screen needs from outside; the references must outlive the window.
struct RestServices {
    platform::PointerConfiner& pointer;
    platform::KeyboardBlocker& keyboard;
    platform::Beeper& beeper;
    platform::ProcessStarter& processes;
    platform::Dialogs& dialogs;
    const platform::Clock& clock;
    const platform::Uptime& uptime;
    const platform::ScreenGeometry& screen;
    QString storePath;
    QString installFolder; // holds the stand-by files 2.jpg and 2.mid
    // Hides the windows and ends the message loop (releasing keyboard and pointer again).
    std::function<void()> endProgram;
};

} // namespace kewa::eye
