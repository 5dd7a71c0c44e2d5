/*
 * Shows one picture stretched over the whole widget. It loads the picture once, at a size covering
 * the largest the widget may take, and keeps a scaled copy until the widget's size changes.
 */
#include "kewa/options/PicturePreview.h"

#include "kewa/media/Picture.h"

#include <QPainter>

namespace kewa::options {

PicturePreview::PicturePreview(QWidget* parent) : QWidget(parent) {}

QString PicturePreview::load(const QString& path)
{
    const QSize cover = m_largest.expandedTo(size());
    media::PictureResult picture = media::loadCoveringPicture(path, cover);
    // On an error or a warning, the message is returned and the picture already shown stays.
    if (!picture.error.isEmpty())
        return picture.error;
    if (!picture.warning.isEmpty())
        return picture.warning;
    m_source = std::move(picture.image);
    m_scaled = QImage();
    update();
    return {};
}

QImage PicturePreview::shownImage() const
{
    if (m_source.isNull() || size().isEmpty())
        return {};
    if (m_scaled.size() != size())
        m_scaled = m_source.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return m_scaled;
}

void PicturePreview::paintEvent(QPaintEvent*)
{
    const QImage image = shownImage();
    if (image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

} // namespace kewa::options

#include "kewa/options/moc_PicturePreview.cpp"
