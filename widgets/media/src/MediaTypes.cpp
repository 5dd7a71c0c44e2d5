/*
 * Decides things from a file's suffix and a player's mode: which media device handles a file, how
 * large a file may be, and which bar buttons make sense in each mode. Suffixes are compared in
 * lower case, so names in any case match.
 */
#include "kewa/media/MediaTypes.h"

#include <QFileInfo>

namespace kewa::media {

MediaDevice deviceTypeFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is what follows the last dot: "Song.MID" gives "mid" and a Sequencer.
    for (const char* s : {"mid", "midi", "rmi", "kar"})
        if (suffix == QLatin1String(s))
            return MediaDevice::Sequencer;
    if (suffix == u"wav")
        return MediaDevice::WaveAudio;
    // Compressed formats and tracker modules all go to MpegVideo.
    for (const char* s : {"mp3", "mp2", "mpa", "ogg", "oga", "opus", "flac", "mod", "xm", "s3m", "it"})
        if (suffix == QLatin1String(s))
            return MediaDevice::MpegVideo;
    return MediaDevice::None;
}

qint64 maxMusicFileBytes(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // MIDI files and tracker modules get the whole-read limit; every other suffix gets the
    // streamed limit.
    if (deviceTypeFor(path) == MediaDevice::Sequencer)
        return kMaxWholeReadMusicBytes;
    for (const char* s : {"mod", "xm", "s3m", "it"})
        if (suffix == QLatin1String(s))
            return kMaxWholeReadMusicBytes;
    return kMaxStreamedMusicBytes;
}

MediaButtons buttonsForMode(MediaMode mode)
{
    switch (mode) {
    case MediaMode::NotReady:
        return {};
    case MediaMode::Stopped:
        return MediaButton::Play | MediaButton::Next | MediaButton::Prev;
    case MediaMode::Playing:
        return MediaButton::Pause | MediaButton::Stop | MediaButton::Next | MediaButton::Prev;
    case MediaMode::Paused:
        // In Paused both Play and Pause are enabled, since the bar's Pause button also resumes.
        return MediaButton::Play | MediaButton::Pause | MediaButton::Stop | MediaButton::Next | MediaButton::Prev;
    }
    // Reached only by a value outside the listed modes.
    return {};
}

} // namespace kewa::media
