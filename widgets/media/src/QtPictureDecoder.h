#pragma once
#include "kewa/media/Picture.h"

namespace kewa::media::detail {

// BMP, ICO and PNG through QImageReader; format is the lower-case extension.
PictureResult decodeWithQt(const QString& path, const QByteArray& format, QSize box, bool preview);

} // namespace kewa::media::detail
