#pragma once
#include <QString>

namespace kewa::media::detail {

// A file's path as the messages show it.
QString shownPath(const QString& path);

// The media layer's messages; each names the file so the error box needs no context.
QString musicNotFoundText(const QString& path);
QString noDeviceText(const QString& path);
QString notMidiText(const QString& path);
QString tooLargeMusicText(const QString& path, qint64 bytes, qint64 limit);
QString noSoundOutputText(const QString& path, const QString& reason);
QString cannotOpenMusicText(const QString& path, const QString& reason);
QString cannotPlayText(const QString& path, const QString& reason);
QString notOpenText();

} // namespace kewa::media::detail
