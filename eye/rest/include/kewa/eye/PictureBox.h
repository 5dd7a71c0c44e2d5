#pragma once
#include <QImage>
#include <QWidget>

namespace kewa::eye {

// Shows the visible part of a picture at its natural size, centred in the box (the
// decoder already cut it and says where it goes).
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    void setPicture(const QImage& image, QPoint offset);
    const QImage& picture() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
    QPoint m_offset;
};

} // namespace kewa::eye
