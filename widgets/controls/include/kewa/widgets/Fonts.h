#pragma once
#include <QFont>
#include <QStringList>

namespace kewa::widgets {

// A font by the design's family name, falling back through similar installed families
// to any installed font that has Chinese glyphs. Sizes are in pixels when pixelSize > 0.
QFont designFont(const QString& family, int pixelSize, int pointSize = 0);

// The families tried for a design family, best first.
QStringList fallbackFamilies(const QString& family);

} // namespace kewa::widgets
