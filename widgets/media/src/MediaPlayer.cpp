/*
 * Plays one music file per player through a mixer function table chosen by the file's device type;
 * the process has a single music stream, which one player owns at a time. Every command first
 * takes the one-shot notify request, cuts off any play still waiting to report its end, works the
 * library and sets the mode; results go out as queued notifications. open() checks the file step
 * by step before loading it, play() takes the stream from the previous owner, and the end of a
 * piece comes back through onStreamFinished(), posted from the audio thread. m_inStream,
 * m_heldInStream and m_atEnd together decide whether play() resumes or restarts and what
 * position() reports.
 */
#include "kewa/media/MediaPlayer.h"

#include "MediaTexts.h"
#include "PictureTexts.h"
#include "MixerLibrary.h"
#include "MusicStream.h"

#include "kewa/store/StoreLocation.h"

#include <QFile>
#include <QFileInfo>

namespace kewa::media {

namespace {

// The MIDI decoder accepts any bytes behind a .mid name and plays silence; the sequencer
// device refuses what is not a standard MIDI file (or one wrapped in RIFF as .rmi).
bool looksLikeMidi(const QString& path)
{
    // A file that cannot be opened counts as not MIDI.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    // A RIFF file carries its form type at byte offset 8; a file shorter than 12 bytes gives a
    // shorter head, so neither test matches.
    return head.startsWith("MThd") || (head.startsWith("RIFF") && head.mid(8, 4) == "RMID");
}

} // namespace

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent) {}

// Ownership is read before releaseStream() clears it; the stream is halted only if it was this
// player's, and the music is freed after the halt.
MediaPlayer::~MediaPlayer()
{
    // Leave ownership first, so the audio thread posts nothing to a dying object.
    const bool owned = detail::ownsStream(this);
    detail::releaseStream(this);
    if (owned && m_inStream)
        m_library->haltMusic();
    if (m_music != nullptr)
        m_library->freeMusic(m_music);
}

bool MediaPlayer::open()
{
    // Taken first, so every failure path below can still report Failure for this command.
    const bool notifyRequested = takeNotifyRequest();
    interruptPendingPlay(notifyRequested);
    // The checks run in order; each failure records its message through fail() and leaves the mode
    // NotReady.
    releaseMusic();
    setMode(MediaMode::NotReady);
    m_errorText.clear();

    const QFileInfo file(m_fileName);
    if (!file.isFile())
        return fail(notifyRequested, detail::musicNotFoundText(m_fileName));
    if (store::isStoreFile(m_fileName)) // reading it would cost the store its locks
        return fail(notifyRequested, detail::cannotOpenMusicText(m_fileName, detail::storeFileReason()));
    m_device = deviceTypeFor(m_fileName);
    if (m_device == MediaDevice::None)
        return fail(notifyRequested, detail::noDeviceText(m_fileName));
    // The limit depends on the suffix, so a MIDI file and an MP3 of equal size can get different
    // answers.
    if (const qint64 limit = maxMusicFileBytes(m_fileName); file.size() > limit)
        return fail(notifyRequested, detail::tooLargeMusicText(m_fileName, file.size(), limit));
    if (m_device == MediaDevice::Sequencer && !looksLikeMidi(m_fileName))
        return fail(notifyRequested, detail::notMidiText(m_fileName));
    QString audioFailure;
    // The returned library is non-null exactly when audioFailure stays empty, so m_library is only
    // used below once both steps succeeded; openAudioOnce() returns a cached result after its
    // first call for a library.
    m_library = detail::musicLibraryFor(m_device, &audioFailure);
    if (m_library != nullptr)
        audioFailure = detail::openAudioOnce(*m_library);
    if (!audioFailure.isEmpty()) {
        // Printed once per process, however many players fail this way.
        detail::reportNoSoundOutput(audioFailure);
        return fail(notifyRequested, detail::noSoundOutputText(m_fileName, audioFailure));
    }
    m_music = m_library->loadMusic(QFile::encodeName(m_fileName).constData());
    if (m_music == nullptr)
        return fail(notifyRequested, detail::cannotOpenMusicText(m_fileName, QString::fromUtf8(m_library->getError())));

    m_atEnd = false;
    setMode(MediaMode::Stopped);
    finishCommand(notifyRequested, true);
    return true;
}

void MediaPlayer::close()
{
    const bool notifyRequested = takeNotifyRequest();
    interruptPendingPlay(notifyRequested);
    releaseMusic();
    m_device = MediaDevice::None;
    setMode(MediaMode::NotReady);
    finishCommand(notifyRequested, true);
}

bool MediaPlayer::play()
{
    const bool notifyRequested = takeNotifyRequest();
    // play() needs a loaded piece; a notify request still gets Failure here.
    if (m_music == nullptr)
        return fail(notifyRequested, detail::notOpenText());
    interruptPendingPlay(notifyRequested);

    // Taking ownership first keeps the previous owner's late end posts from reaching it as ends.
    MediaPlayer* previous = detail::takeStream(this);
    // The previous owner is handed our library so it halts its stream only when that stream runs
    // in another library.
    if (previous != nullptr && previous != this)
        previous->loseStream(m_library);

    bool resumed = false;
    // Resumes only a piece held by pause() or stop() and not moved to its end; e.g. stop() then
    // play() goes on from the held point, while next() then play() restarts.
    if (m_inStream && m_heldInStream && !m_atEnd) {
        m_library->resumeMusic();
        // The piece may have ended just before it was held.
        resumed = m_library->playingMusic() != 0;
    }
    if (!resumed && !startFromBeginning()) {
        setMode(MediaMode::Stopped);
        return fail(notifyRequested, detail::cannotPlayText(m_fileName, QString::fromUtf8(m_library->getError())));
    }
    m_heldInStream = false;
    m_atEnd = false;
    // The notification of a successful play is held back until the piece ends, or is sent as
    // Superseded or Aborted if another command comes first.
    m_pendingPlayNotify = notifyRequested;
    setMode(MediaMode::Playing);
    return true;
}

void MediaPlayer::pause()
{
    const bool notifyRequested = takeNotifyRequest();
    // Outside Playing nothing changes, but a loaded piece still reports Successful.
    if (m_mode == MediaMode::Playing) {
        interruptPendingPlay(notifyRequested);
        m_library->pauseMusic();
        m_heldInStream = true;
        setMode(MediaMode::Paused);
    }
    finishCommand(notifyRequested, m_music != nullptr);
}

void MediaPlayer::stop()
{
    const bool notifyRequested = takeNotifyRequest();
    interruptPendingPlay(notifyRequested);
    if (m_mode == MediaMode::Playing) {
        m_library->pauseMusic(); // held, not halted: play() goes on from here
        m_heldInStream = true;
    }
    // The stream stays in place, so position() keeps showing the held point after stop().
    if (m_music != nullptr)
        setMode(MediaMode::Stopped);
    finishCommand(notifyRequested, m_music != nullptr);
}

void MediaPlayer::next()
{
    const bool notifyRequested = takeNotifyRequest();
    interruptPendingPlay(notifyRequested);
    haltStream();
    if (m_music != nullptr) {
        // Marks the piece as ended: position() then reports length() and play() starts over.
        m_atEnd = true;
        setMode(MediaMode::Stopped);
    }
    finishCommand(notifyRequested, m_music != nullptr);
}

void MediaPlayer::previous()
{
    const bool notifyRequested = takeNotifyRequest();
    interruptPendingPlay(notifyRequested);
    haltStream();
    if (m_music != nullptr) {
        // Clearing the end mark makes position() read 0 until the piece is played again.
        m_atEnd = false;
        setMode(MediaMode::Stopped);
    }
    finishCommand(notifyRequested, m_music != nullptr);
}

qint64 MediaPlayer::position() const
{
    // 0 when nothing is loaded or the piece is neither in the stream nor at its end.
    if (m_music == nullptr || (!m_inStream && !m_atEnd))
        return 0;
    if (m_atEnd)
        return length();
    const double seconds = m_library->musicPosition(m_music);
    // A negative library value means unknown and becomes -1; otherwise seconds are rounded to
    // milliseconds, e.g. 1.2345 s gives 1235.
    return seconds < 0 ? -1 : qRound64(seconds * 1000);
}

qint64 MediaPlayer::length() const
{
    if (m_music == nullptr)
        return 0;
    const double seconds = m_library->musicDuration(m_music);
    return seconds < 0 ? -1 : qRound64(seconds * 1000);
}

void MediaPlayer::onStreamFinished()
{
    // Posted for our own halts too, and possibly for an earlier piece: only a stream that
    // is really over, while we hold it, is an end.
    if (!m_inStream || !detail::ownsStream(this) || m_library->playingMusic() != 0 || m_library->pausedMusic() != 0)
        return;
    m_inStream = false;
    m_heldInStream = false;
    m_atEnd = true;
    setMode(MediaMode::Stopped);
    if (m_pendingPlayNotify) {
        m_pendingPlayNotify = false;
        postNotification(NotifyValue::Successful);
    }
}

// m_notify applies to one command only: each command consumes it at its start.
bool MediaPlayer::takeNotifyRequest()
{
    const bool requested = m_notify;
    m_notify = false;
    return requested;
}

void MediaPlayer::finishCommand(bool notifyRequested, bool succeeded)
{
    if (notifyRequested)
        postNotification(succeeded ? NotifyValue::Successful : NotifyValue::Failure);
}

void MediaPlayer::interruptPendingPlay(bool byNotifyingCommand)
{
    if (!m_pendingPlayNotify)
        return;
    m_pendingPlayNotify = false;
    // Superseded when the interrupting command itself asked for a notification, Aborted otherwise.
    postNotification(byNotifyingCommand ? NotifyValue::Superseded : NotifyValue::Aborted);
}

void MediaPlayer::postNotification(NotifyValue value)
{
    // Queued even from the UI thread: a handler may issue the next command at once.
    QMetaObject::invokeMethod(
        this,
        [this, value] {
            // m_notifyValue changes only when the queued call runs, not when it is posted.
            m_notifyValue = value;
            emit notified(value);
        },
        Qt::QueuedConnection);
}

void MediaPlayer::setMode(MediaMode mode)
{
    // modeChanged is emitted only on an actual change.
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged(mode);
}

bool MediaPlayer::fail(bool notifyRequested, const QString& text)
{
    m_errorText = text;
    finishCommand(notifyRequested, false);
    return false;
}

bool MediaPlayer::startFromBeginning()
{
    // The second argument asks for no repeats; 0 from the library means the piece started.
    m_inStream = m_library->playMusic(m_music, 0) == 0;
    return m_inStream;
}

void MediaPlayer::haltStream()
{
    // A player that lost ownership leaves the new owner's stream running.
    if (m_inStream && detail::ownsStream(this))
        m_library->haltMusic();
    m_inStream = false;
    m_heldInStream = false;
}

// Called by the player that took the stream, with that player's library.
void MediaPlayer::loseStream(const detail::MixerLibrary* taker)
{
    // The stream of another library goes on by itself: this one's is halted.
    if (m_inStream && m_library != taker)
        m_library->haltMusic();
    m_inStream = false;
    m_heldInStream = false;
    interruptPendingPlay(false);
    if (m_mode == MediaMode::Playing || m_mode == MediaMode::Paused)
        setMode(MediaMode::Stopped);
}

void MediaPlayer::releaseMusic()
{
    haltStream();
    // Released after the halt, so finish posts that follow no longer reach this player.
    detail::releaseStream(this);
    if (m_music != nullptr)
        m_library->freeMusic(m_music);
    m_music = nullptr;
    m_atEnd = false;
}

} // namespace kewa::media

#include "kewa/media/moc_MediaPlayer.cpp"
