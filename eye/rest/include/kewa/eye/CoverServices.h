#pragma once
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/OwnerName.h"
#include "kewa/platform/ScreenGeometry.h"

#include <QString>

#include <functional>

namespace kewa::eye {

// What the cover window needs from outside; the references must outlive the window.
struct CoverServices {
    const platform::OwnerName& owner;
    platform::Dialogs& dialogs;
    const platform::ScreenGeometry& screen;
    QString storePath;
    // Releases the keyboard and the pointer, hides the windows and ends the message loop.
    std::function<void()> endProgram;
};

} // namespace kewa::eye
