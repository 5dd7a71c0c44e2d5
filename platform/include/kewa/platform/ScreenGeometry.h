#pragma once
#include <QSize>

namespace kewa::platform {

// The size of the screen the rest is shown on, in pixels; layouts are chosen by its width.
class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;
    virtual QSize screenSize() const = 0;
};

} // namespace kewa::platform
