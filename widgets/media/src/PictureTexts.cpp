/*
 * Builds the picture layer's user-facing error texts with Qt's positional arg substitution, each
 * naming the file through shownPath.
 */
#include "PictureTexts.h"

#include "MediaTexts.h"

#include <QFileInfo>

namespace kewa::media::detail {

QString missingPictureText(const QString& path, const QString& reason)
{
    return QStringLiteral("无法打开图片文件“%1”：%2").arg(shownPath(path), reason);
}

QString unknownExtensionText(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return QStringLiteral("未知的图片文件扩展名（.%1）：“%2”").arg(suffix, shownPath(path));
}

QString tooLargeText(const QString& path, qint64 width, qint64 height)
{
    // Chained arg calls fill %1, %2 and %3 in order, so width must come before height, and the
    // path comes last.
    return QStringLiteral("图片太大，无法显示（%1 x %2 像素）：“%3”")
        .arg(width)
        .arg(height)
        .arg(shownPath(path));
}

QString tooManyScansText(const QString& path, int limit)
{
    return QStringLiteral("图片已损坏（超过%1次扫描）：“%2”").arg(limit).arg(shownPath(path));
}

// The message is a narrow C string, read in the local 8-bit encoding. The integer arg fills %1,
// then the two-string arg fills %2 and %3 together.
QString jpegErrorText(const QString& path, int code, const char* message)
{
    return QStringLiteral("JPEG错误#%1，“%2”：%3")
        .arg(code)
        .arg(shownPath(path), QString::fromLocal8Bit(message));
}

QString jpegWarningText(const QString& path, const char* message)
{
    return QStringLiteral("JPEG警告，“%1”：%2").arg(shownPath(path), QString::fromLocal8Bit(message));
}

QString qtReadErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("无法读取图片“%1”：%2").arg(shownPath(path), reason);
}

// Passed as the reason to missingPictureText when load refuses a store file.
QString storeFileReason()
{
    return QStringLiteral("这是设置存储的文件");
}

} // namespace kewa::media::detail
