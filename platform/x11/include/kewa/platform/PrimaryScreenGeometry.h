#pragma once
#include "kewa/platform/ScreenGeometry.h"

namespace kewa::platform {

// The primary screen's size in Qt's coordinates (the pixels widgets are placed in);
// empty when there is no screen.
class PrimaryScreenGeometry final : public ScreenGeometry {
public:
    QSize screenSize() const override;
};

} // namespace kewa::platform
