#pragma once
#include <QIcon>
#include <QPainter>

#include <functional>

namespace kewa::options::icons {

// A square icon of `size` pixels painted by `draw` (given the painter and the size) on a
// transparent, antialiased pixmap.
QIcon drawn(int size, const std::function<void(QPainter&, qreal)>& draw);

} // namespace kewa::options::icons
