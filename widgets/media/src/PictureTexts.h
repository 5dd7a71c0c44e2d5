#pragma once
#include <QString>

namespace kewa::media::detail {

// The picture layer's messages; each names the file so the error box needs no context.
QString missingPictureText(const QString& path, const QString& reason);
QString unknownExtensionText(const QString& path);
QString tooLargeText(const QString& path, qint64 width, qint64 height);
QString tooManyScansText(const QString& path, int limit);
QString jpegErrorText(const QString& path, int code, const char* message);
QString jpegWarningText(const QString& path, const char* message);
QString qtReadErrorText(const QString& path, const QString& reason);
// Why a file of the settings store is not read as a picture or a piece.
QString storeFileReason();

} // namespace kewa::media::detail
