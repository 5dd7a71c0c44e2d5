#pragma once
#include "PictureFit.h"
#include "kewa/media/Picture.h"

namespace kewa::media::detail {

// libjpeg-turbo decoding. Errors inside libjpeg never end the process: they come back as
// PictureResult::error, its warnings as PictureResult::warning.
PictureResult decodeJpeg(const QString& path, QSize box, PictureFit fit);

} // namespace kewa::media::detail
