#pragma once
#include <QRect>

class QWidget;

namespace kewa::eye {

// Windows of a rest that must hide everything on their screen, docks and panels included.

// Before the window is first shown: it stays above ordinary windows, and when the window
// manager would not keep it full-screen (bypassManager) it goes round the manager.
void keepAboveEverything(QWidget& window, bool bypassManager);

// Puts the window over the whole of `area` (a screen's geometry) in the window manager's
// full-screen state, on the screen that holds the area's centre.
void coverArea(QWidget& window, const QRect& area);

} // namespace kewa::eye
