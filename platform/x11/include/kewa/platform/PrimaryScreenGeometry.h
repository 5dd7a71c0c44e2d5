#pragma once
#include "kewa/platform/ScreenGeometry.h"

namespace kewa::platform {

// The primary screen in Qt's coordinates (the pixels widgets are placed in); an empty size
// when there is no screen. Covers bypass the window manager unless it announces the
// full-screen state (EWMH); off X11 they never do.
class PrimaryScreenGeometry final : public ScreenGeometry {
public:
    QSize screenSize() const override;
    QPoint screenOrigin() const override;
    bool coversBypassWindowManager() const override;
};

} // namespace kewa::platform
