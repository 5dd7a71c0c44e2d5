#pragma once
#include "kewa/media/MediaTypes.h"

#include <QObject>

typedef struct _Mix_Music Mix_Music;

namespace kewa::media::detail {
struct MixerLibrary;
}

namespace kewa::media {

// Plays one music file (MIDI, WAV, MP3, OGG, ...) through SDL2_mixer (MIDI through
// WildMIDI where it is installed), with the commands and
// the end-of-command notification of a multimedia player.
//
// Notification: setNotify(true) asks for notified() when the next command ends; the request
// applies to that one command only. For play() "ends" means the piece played to its end
// (NotifyValue::Successful); a later command interrupts a pending play notification with
// Aborted (or Superseded when it asks for notification itself). notified() is always
// delivered later from the event loop of the player's thread, never from inside a command,
// and never after the player is destroyed.
//
// The process has one music stream: a player that starts playing takes it from another,
// which then stops (its pending notification is aborted).
class MediaPlayer : public QObject {
    Q_OBJECT

public:
    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& path) { m_fileName = path; }
    QString fileName() const { return m_fileName; }

    // Opens fileName(), closing what was open; nothing plays yet. On failure returns false
    // and errorText() names the file and the cause.
    bool open();
    void close();

    bool play();     // resumes after pause() or stop(), else starts from the beginning
    void pause();    // holds the position; play() resumes
    void stop();     // like pause(), but the mode becomes Stopped
    void next();     // a single file has no next track: goes to its end
    void previous(); // to the beginning
    void rewind() { previous(); }

    MediaMode mode() const { return m_mode; }
    MediaDevice deviceType() const { return m_device; }
    qint64 position() const; // milliseconds; -1 when the format cannot tell
    qint64 length() const;   // milliseconds; -1 when the format cannot tell

    void setNotify(bool notify) { m_notify = notify; }
    bool notify() const { return m_notify; }
    NotifyValue notifyValue() const { return m_notifyValue; }
    QString errorText() const { return m_errorText; }

signals:
    void notified(kewa::media::NotifyValue value);
    void modeChanged(kewa::media::MediaMode mode);

private:
    Q_INVOKABLE void onStreamFinished();

    bool takeNotifyRequest();
    void finishCommand(bool notifyRequested, bool succeeded);
    void interruptPendingPlay(bool byNotifyingCommand);
    void postNotification(NotifyValue value);
    void setMode(MediaMode mode);
    bool fail(bool notifyRequested, const QString& text);
    bool startFromBeginning();
    void haltStream();
    void loseStream(const detail::MixerLibrary* taker);
    void releaseMusic();

    QString m_fileName;
    QString m_errorText;
    const detail::MixerLibrary* m_library = nullptr; // what plays m_music
    Mix_Music* m_music = nullptr;
    MediaDevice m_device = MediaDevice::None;
    MediaMode m_mode = MediaMode::NotReady;
    NotifyValue m_notifyValue = NotifyValue::Successful;
    bool m_notify = false;
    bool m_pendingPlayNotify = false;
    bool m_inStream = false;  // our music is the stream's (started, not halted)
    bool m_heldInStream = false; // paused inside the stream by pause() or stop()
    bool m_atEnd = false;
};

} // namespace kewa::media
