#pragma once
#include <QColor>

namespace kewa::eye {

// Colours the cover window and the rest screen share.
inline const QColor kLightBlue(209, 227, 245);
inline const QColor kNavy(0, 0, 128);
inline const QColor kTeal(0, 128, 128);

} // namespace kewa::eye
