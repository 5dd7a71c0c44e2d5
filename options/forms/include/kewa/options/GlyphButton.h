#pragma once
#include <QToolButton>

namespace kewa::options {

// A button with a glyph and a caption side by side, centred together. Blanks around the
// caption only made room for the glyph, which is placed by itself here, so they are not
// drawn; the caption is never shortened with an ellipsis. text() keeps the whole caption.
class GlyphButton : public QToolButton {
    Q_OBJECT

public:
    using QToolButton::QToolButton;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kSpacing = 4;
};

} // namespace kewa::options
