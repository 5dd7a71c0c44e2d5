#pragma once
#include <QFlags>
#include <QString>

namespace kewa::media {

// The player's state, as its buttons follow it.
enum class MediaMode { NotReady, Stopped, Playing, Paused };

// How a command that asked for notification ended.
enum class NotifyValue {
    Successful, // the command completed (for Play: the piece played to its end)
    Superseded, // a later command asked for notification in its place
    Aborted,    // a later command without notification interrupted it (Stop, Pause, Next, ...)
    Failure,    // the command failed
};

// The device that plays a file, chosen by its extension as a multimedia service does.
enum class MediaDevice { None, Sequencer, WaveAudio, MpegVideo };
MediaDevice deviceTypeFor(const QString& path);

// The largest music file opened. MIDI files and tracker modules are read whole into
// memory, and real ones are a few hundred kilobytes; other formats are streamed, and even
// an uncompressed piece of a rest's length stays far below their bound.
inline constexpr qint64 kMaxWholeReadMusicBytes = qint64(16) << 20;
inline constexpr qint64 kMaxStreamedMusicBytes = qint64(1) << 30;
qint64 maxMusicFileBytes(const QString& path);

enum class MediaButton : unsigned { Play = 0x1, Pause = 0x2, Stop = 0x4, Next = 0x8, Prev = 0x10 };
Q_DECLARE_FLAGS(MediaButtons, MediaButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MediaButtons)

inline constexpr MediaButton kAllMediaButtons[] = {MediaButton::Play, MediaButton::Pause, MediaButton::Stop,
                                                   MediaButton::Next, MediaButton::Prev};

// The buttons that make sense in a mode (used when the buttons follow the player's mode).
MediaButtons buttonsForMode(MediaMode mode);

} // namespace kewa::media
