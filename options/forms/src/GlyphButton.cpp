/*
 * Paints a tool button's icon and trimmed caption as one row centred in the button, kSpacing
 * apart. The style draws only the button's frame, with its own text and icon cleared so they are
 * not drawn twice.
 */
#include "kewa/options/GlyphButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

#include <algorithm>

namespace kewa::options {

QSize GlyphButton::sizeHint() const
{
    const int captionWidth = fontMetrics().horizontalAdvance(text().trimmed());
    // The width is icon plus spacing plus caption plus 8 pixels of margin. The height is the
    // taller of the icon and a text line, plus 8.
    return {iconSize().width() + kSpacing + captionWidth + 8, std::max(iconSize().height(), fontMetrics().height()) + 8};
}

void GlyphButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton frame;
    initStyleOption(&frame);
    frame.text.clear();
    frame.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, frame);

    const QString caption = text().trimmed();
    const QSize glyph = iconSize();
    const int captionWidth = fontMetrics().horizontalAdvance(caption);
    // A pressed button draws its picture and caption one pixel down and to the right, so they look
    // pushed in.
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    int x = (width() - glyph.width() - kSpacing - captionWidth) / 2 + shift.x();
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(x, (height() - glyph.height()) / 2 + shift.y(), icon().pixmap(glyph, mode));
    x += glyph.width() + kSpacing;
    const QRect captionArea(x, shift.y(), captionWidth, height());
    painter.drawItemText(captionArea, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), caption,
                         QPalette::ButtonText);
}

} // namespace kewa::options

#include "kewa/options/moc_GlyphButton.cpp"
