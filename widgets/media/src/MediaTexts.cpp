/*
 * Builds the media layer's user-facing messages. Most of them begin with one shared cannot-open
 * prefix that shows the path with the platform's native separators, followed by the reason; the
 * message for a failed play and the one for an unopened device have their own wording.
 */
#include "MediaTexts.h"

#include <QDir>
#include <QFileInfo>

namespace kewa::media::detail {

QString shownPath(const QString& path) { return QDir::toNativeSeparators(path); }

namespace {
QString cannotOpen(const QString& path) { return QStringLiteral("无法打开音乐“%1”：").arg(shownPath(path)); }
} // namespace

QString musicNotFoundText(const QString& path)
{
    return cannotOpen(path) + QStringLiteral("文件不存在。");
}

QString noDeviceText(const QString& path)
{
    // The suffix is shown as the file has it, not lowercased.
    return cannotOpen(path) + QStringLiteral("没有能播放“.%1”文件的媒体设备。").arg(QFileInfo(path).suffix());
}

QString notMidiText(const QString& path)
{
    return cannotOpen(path) + QStringLiteral("不是MIDI文件。");
}

QString tooLargeMusicText(const QString& path, qint64 bytes, qint64 limit)
{
    constexpr qint64 kMiB = 1024 * 1024;
    // The size is rounded up and the limit down to whole MiB: 5,000,000 bytes shows as 5 and an 8
    // MiB limit as 8.
    return cannotOpen(path)
           + QStringLiteral("文件太大（%1 MB，最多%2 MB）。").arg((bytes + kMiB - 1) / kMiB).arg(limit / kMiB);
}

QString noSoundOutputText(const QString& path, const QString& reason)
{
    return cannotOpen(path) + QStringLiteral("没有声音输出（%1）。").arg(reason);
}

QString cannotOpenMusicText(const QString& path, const QString& reason)
{
    return cannotOpen(path) + reason;
}

QString cannotPlayText(const QString& path, const QString& reason)
{
    // Two placeholders filled in one arg() call, so a % sequence inside the path is not taken as a
    // placeholder.
    return QStringLiteral("无法播放音乐“%1”：%2").arg(shownPath(path), reason);
}

QString notOpenText()
{
    return QStringLiteral("媒体设备没有打开。");
}

} // namespace kewa::media::detail
