#pragma once
#include <QImage>
#include <QWidget>

namespace kewa::options {

// A picture stretched to the whole box, whatever size the box is given. The picture is
// decoded once, just large enough to cover the largest box, so a change of size only
// scales what is already decoded.
class PicturePreview : public QWidget {
    Q_OBJECT

public:
    explicit PicturePreview(QWidget* parent = nullptr);

    void setLargestSize(QSize size) { m_largest = size; }

    // Shows the picture in the file. On failure what was shown stays and the error text is
    // returned. A damaged picture that could be decoded only in part fails too: the rest
    // program refuses such a picture, so the preview must not pass it as good.
    QString load(const QString& path);

    bool hasPicture() const { return !m_source.isNull(); }
    // The picture as it is drawn at the current size.
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_largest;
    QImage m_source;
    mutable QImage m_scaled;
};

} // namespace kewa::options
