#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace kewa::media {

// A decoded picture, or the reason it could not be decoded.
struct PictureResult {
    QImage image;        // null when error is set (or when nothing of it is visible)
    QPoint offset;       // where image's top-left corner is drawn inside the box
    QSize naturalSize;   // the picture's own size, as its file declares it
    QString error;       // a clear text naming the file; empty on success
    QString warning;     // damage that decoding worked around (e.g. a truncated JPEG)

    bool ok() const { return error.isEmpty(); }
};

// The part of a picture shown when it is centred at its natural size in a box.
struct CentredView {
    QRect source;  // the visible rectangle, in picture coordinates
    QPoint offset; // where source's top-left lands in the box
};

// A picture larger than the box is cut evenly on both sides (an odd surplus puts the extra
// pixel on the right/bottom); a smaller one is centred with the same rounding.
CentredView centredView(QSize picture, QSize box);

// Pictures claiming more pixels than this are refused before anything is allocated.
inline constexpr qint64 kMaxPicturePixels = qint64(1) << 28;

// Decodes only the part of the picture that is visible when it is shown centred at natural
// size in box (JPEG decoding skips the rows above and the columns beside the box and stops
// after the last visible row). JPEG goes through libjpeg; BMP, ICO and PNG through Qt.
PictureResult loadVisiblePicture(const QString& path, QSize box);

// The whole picture stretched to exactly box (the aspect ratio is not kept), for previews.
// JPEG is decoded at the smallest DCT scale that still covers the box, then smoothed.
PictureResult loadPreviewPicture(const QString& path, QSize box);

// The whole picture, aspect ratio kept, at the smallest size the decoder reaches cheaply
// that still covers box in both directions: JPEG at the smallest DCT scale (n/8) that
// covers it (the natural size when none does), other formats at their natural size. For
// a display that scales the picture itself, for instance as its box changes size.
PictureResult loadCoveringPicture(const QString& path, QSize box);

// The file-name extensions the loaders accept (lower case).
QStringList pictureExtensions();

} // namespace kewa::media
