#pragma once
#include <QPoint>
#include <QSize>

namespace kewa::platform {

// The screen the rest is shown on (the primary monitor), in pixels; layouts are chosen by
// its width. Other monitors are only covered, never laid out.
class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;
    virtual QSize screenSize() const = 0;
    // Where that screen starts on the desktop: other monitors may lie left of or above it.
    virtual QPoint screenOrigin() const { return {}; }
    // Whether windows that must cover whole screens go round the window manager, because
    // it does not keep a window full-screen on request and would fit it into its work area.
    virtual bool coversBypassWindowManager() const { return false; }
};

} // namespace kewa::platform
