/*
 * Loads a picture file into a PictureResult, choosing the decoder from the lower-cased extension
 * and reporting every failure as an error text in the result. The three public loaders differ only
 * in the PictureFit they pass to the shared load step. JPEG goes to decodeJpeg, and BMP, ICO and
 * PNG go to Qt's reader. Files of the settings store are refused before anything is read.
 * centredView works out which part of a picture shows when it is centred in a box, and where that
 * part lands.
 */
#include "kewa/media/Picture.h"

#include "JpegDecoder.h"
#include "PictureTexts.h"
#include "QtPictureDecoder.h"

#include "kewa/store/StoreLocation.h"

#include <QFileInfo>

#include <algorithm>

namespace kewa::media {

namespace {

enum class Decoder { None, Jpeg, Qt };

Decoder decoderFor(const QString& suffix)
{
    if (suffix == u"jpg" || suffix == u"jpeg")
        return Decoder::Jpeg;
    if (suffix == u"bmp" || suffix == u"ico" || suffix == u"png")
        return Decoder::Qt;
    return Decoder::None;
}

PictureResult load(const QString& path, QSize box, detail::PictureFit fit)
{
    if (store::isStoreFile(path)) {
        PictureResult refused; // a link dressed as a picture: reading it would cost the store its locks
        refused.error = detail::missingPictureText(path, detail::storeFileReason());
        return refused;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    switch (decoderFor(suffix)) {
    case Decoder::Jpeg:
        return detail::decodeJpeg(path, box, fit);
    case Decoder::Qt:
        // Only the Qt branch checks here that the file exists, so a missing BMP, ICO or PNG gets
        // the missing-picture text instead of the reader's own error.
        if (!QFileInfo(path).isFile()) {
            PictureResult missing;
            missing.error = detail::missingPictureText(path, QStringLiteral("文件不存在"));
            return missing;
        }
        return detail::decodeWithQt(path, suffix.toLatin1(), box, fit);
    case Decoder::None:
        break;
    }
    PictureResult unknown;
    unknown.error = detail::unknownExtensionText(path);
    return unknown;
}

} // namespace

CentredView centredView(QSize picture, QSize box)
{
    // Division truncates toward zero on both sides of the box, as the drawing code does.
    const int dx = (box.width() - picture.width()) / 2;
    const int dy = (box.height() - picture.height()) / 2;
    CentredView view;
    // Example: a 100x50 picture in a 60x80 box gives dx = -20 and dy = 15, so the source is (20,0)
    // with size 60x50.
    view.source = QRect(QPoint(-dx, -dy), box) & QRect(QPoint(0, 0), picture);
    // Negative shifts become 0 because the source rectangle already skips the cropped part. In the
    // example the offset is (0,15).
    view.offset = QPoint(std::max(dx, 0), std::max(dy, 0));
    return view;
}

PictureResult loadVisiblePicture(const QString& path, QSize box)
{
    return load(path, box, detail::PictureFit::Visible);
}

PictureResult loadPreviewPicture(const QString& path, QSize box)
{
    return load(path, box, detail::PictureFit::Stretched);
}

PictureResult loadCoveringPicture(const QString& path, QSize box)
{
    return load(path, box, detail::PictureFit::Covering);
}

QStringList pictureExtensions()
{
    // These are the same extensions decoderFor accepts, so a change to one list must be made in
    // the other.
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("ico"),
            QStringLiteral("png")};
}

} // namespace kewa::media
