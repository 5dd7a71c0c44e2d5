#include "PictureTexts.h"

#include <QDir>
#include <QFileInfo>

namespace kewa::media::detail {

namespace {
QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
} // namespace

QString missingPictureText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open picture file \"%1\": %2").arg(shown(path), reason);
}

QString unknownExtensionText(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return QStringLiteral("Unknown picture file extension (.%1): \"%2\"").arg(suffix, shown(path));
}

QString tooLargeText(const QString& path, qint64 width, qint64 height)
{
    return QStringLiteral("Picture too large to show (%1 x %2 pixels): \"%3\"")
        .arg(width)
        .arg(height)
        .arg(shown(path));
}

QString tooManyScansText(const QString& path, int limit)
{
    return QStringLiteral("Damaged picture (more than %1 scans): \"%2\"").arg(limit).arg(shown(path));
}

QString jpegErrorText(const QString& path, int code, const char* message)
{
    return QStringLiteral("JPEG error #%1 in \"%2\": %3")
        .arg(code)
        .arg(shown(path), QString::fromLocal8Bit(message));
}

QString jpegWarningText(const QString& path, const char* message)
{
    return QStringLiteral("JPEG warning in \"%1\": %2").arg(shown(path), QString::fromLocal8Bit(message));
}

QString qtReadErrorText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot read picture \"%1\": %2").arg(shown(path), reason);
}

QString storeFileReason()
{
    return QStringLiteral("it is a file of the settings store");
}

} // namespace kewa::media::detail
