#pragma once
#include "kewa/media/Picture.h"

namespace kewa::media::detail {

// libjpeg-turbo decoding. Errors inside libjpeg never end the process: they come back as
// PictureResult::error, its warnings as PictureResult::warning.
PictureResult decodeJpegVisible(const QString& path, QSize box);
PictureResult decodeJpegPreview(const QString& path, QSize box);

} // namespace kewa::media::detail
