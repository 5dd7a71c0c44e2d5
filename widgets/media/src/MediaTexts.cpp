#include "MediaTexts.h"

#include <QDir>
#include <QFileInfo>

namespace kewa::media::detail {

namespace {
QString shown(const QString& path) { return QDir::toNativeSeparators(path); }
} // namespace

QString musicNotFoundText(const QString& path)
{
    return QStringLiteral("Cannot open music \"%1\": the file was not found.").arg(shown(path));
}

QString noDeviceText(const QString& path)
{
    return QStringLiteral("Cannot open music \"%1\": no media device plays files of type \".%2\".")
        .arg(shown(path), QFileInfo(path).suffix());
}

QString notMidiText(const QString& path)
{
    return QStringLiteral("Cannot open music \"%1\": not a MIDI file.").arg(shown(path));
}

QString noSoundOutputText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open music \"%1\": no sound output (%2).").arg(shown(path), reason);
}

QString cannotOpenMusicText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot open music \"%1\": %2").arg(shown(path), reason);
}

QString cannotPlayText(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot play music \"%1\": %2").arg(shown(path), reason);
}

QString notOpenText()
{
    return QStringLiteral("The media device is not open.");
}

} // namespace kewa::media::detail
