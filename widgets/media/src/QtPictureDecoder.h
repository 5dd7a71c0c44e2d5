#pragma once
#include "PictureFit.h"
#include "kewa/media/Picture.h"

namespace kewa::media::detail {

// BMP, ICO and PNG through QImageReader; format is the lower-case extension.
PictureResult decodeWithQt(const QString& path, const QByteArray& format, QSize box, PictureFit fit);

} // namespace kewa::media::detail
