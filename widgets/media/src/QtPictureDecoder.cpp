/*
 * Decodes BMP, ICO and PNG with QImageReader, then shapes the image for the requested fit. The
 * size declared in the header is checked before any pixels are read.
 */
#include "QtPictureDecoder.h"

#include "PictureTexts.h"

#include <QImageReader>

namespace kewa::media::detail {

PictureResult decodeWithQt(const QString& path, const QByteArray& format, QSize box, PictureFit fit)
{
    PictureResult result;
    QImageReader reader(path, format);
    // Images are kept as stored, without rotation from orientation metadata.
    reader.setAutoTransform(false);
    const QSize declared = reader.size();
    // The product is taken in qint64 because, for example, 50000 x 50000 overflows int. An invalid
    // declared size skips the check and goes straight to reading.
    if (declared.isValid() && qint64(declared.width()) * declared.height() > kMaxPicturePixels) {
        // The natural size is filled even on failure, so the caller still learns the dimensions.
        result.naturalSize = declared;
        result.error = tooLargeText(path, declared.width(), declared.height());
        return result;
    }
    QImage image;
    if (!reader.read(&image)) {
        result.error = qtReadErrorText(path, reader.errorString());
        return result;
    }
    result.naturalSize = image.size();
    if (fit == PictureFit::Covering) {
        result.image = image; // other formats have no cheaper size than their own
        return result;
    }
    if (fit == PictureFit::Stretched) {
        // An empty box leaves the image null.
        if (!box.isEmpty())
            result.image = image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return result;
    }
    const CentredView view = centredView(image.size(), box);
    result.offset = view.offset;
    // When the box is empty the source is empty too, so no image is set, though the offset still
    // is.
    if (!view.source.isEmpty())
        result.image = view.source == image.rect() ? image : image.copy(view.source);
    return result;
}

} // namespace kewa::media::detail
