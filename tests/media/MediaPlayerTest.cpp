/*
 * Exercises MediaPlayer by writing generated wave and MIDI pieces into a per-test temporary
 * directory, opening them, and driving play, stop, pause, next, previous and close while
 * QSignalSpy records the notified signal. Spin and QSignalSpy::wait both run the event loop, so
 * notifications queued from playback can arrive. Snapshots of the fixtures' captured audio, taken
 * before and after a play, show that real samples were produced on the right output. Parameterised
 * suites cover failed opens, playing to the end on each output, commands that interrupt a pending
 * end, and two players handing one stream between them.
 */
#include "MediaFixtures.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/Picture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>

using namespace kewa::media;
using namespace kewa::media::testing;

namespace {

// True when at least one byte is non-zero; an empty array gives false because 0 < 0 fails, so no
// output and pure silence both count as no sound.
bool hasSound(const QByteArray& samples)
{
    return samples.count('\0') < samples.size();
}

// Runs the event loop for a while, so anything queued (or played) has its chance.
void spin(int milliseconds)
{
    // A local event loop rather than a sleep, so queued signals and timers on this thread are
    // delivered while the time passes.
    QEventLoop loop;
    // The timer's context is the loop itself, so it quits exactly this loop and no outer one.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// How the process answered termination before anything in it could have started audio.
struct TerminationDispositions {
    struct sigaction term {};
    struct sigaction interrupt {};
    TerminationDispositions()
    {
        // With a null new action, sigaction only reads the current disposition into the given
        // struct and changes nothing.
        sigaction(SIGTERM, nullptr, &term);
        sigaction(SIGINT, nullptr, &interrupt);
    }
};
// Built during static initialisation, before any test body creates a player, so it holds the
// handlers the process started with.
const TerminationDispositions g_atStart;

// Each test gets a fresh QTemporaryDir, removed with the fixture, so names such as tone.wav can be
// reused by every test.
class MediaPlayerTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }
    // sineWav takes a length in milliseconds, as the length check of 20000 below shows: 300 ms is
    // shorter than the 800 ms spins, and 20000 ms outlasts every test.
    QString shortTone() { return write(QStringLiteral("tone.wav"), sineWav(300)); }
    QString longTone() { return write(QStringLiteral("long.wav"), sineWav(20000)); }

    // EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function returning a
    // value; a failed open is recorded with its error text and the player is still returned.
    std::unique_ptr<MediaPlayer> openPlayer(const QString& path)
    {
        auto player = std::make_unique<MediaPlayer>();
        player->setFileName(path);
        EXPECT_TRUE(player->open()) << player->errorText().toStdString();
        return player;
    }

    QTemporaryDir dir;
};

// ---- opening ----------------------------------------------------------------------------

struct OpenFailure {
    const char* name;
    // The file name also picks the device through its extension, so it matters even when the
    // contents are not music.
    const char* file;     // created in the temp folder unless contents is null
    const char* contents;
    const char* inText;
    qint64 size = 0; // the file grown to this many bytes (sparse), when not 0
};

class OpenFailureTest : public MediaPlayerTest, public ::testing::WithParamInterface<OpenFailure> {};

TEST_P(OpenFailureTest, FailsWithATextNamingTheFile)
{
    const OpenFailure c = GetParam();
    // With no contents the path is only built and never created, which is how the MissingFile row
    // gets a file that does not exist.
    const QString path = c.contents ? write(QString::fromLatin1(c.file), c.contents)
                                    : dir.filePath(QString::fromLatin1(c.file));
    // Grows the few header bytes into a sparse file one byte past the limit without writing the
    // data, so the size check is reached quickly.
    if (c.size > 0)
        ASSERT_TRUE(QFile::resize(path, c.size));
    MediaPlayer player;
    player.setFileName(path);
    // The spy is attached before setNotify and open, so the notification that answers the failed
    // open cannot be missed.
    QSignalSpy notified(&player, &MediaPlayer::notified);
    player.setNotify(true);

    EXPECT_FALSE(player.open());
    EXPECT_TRUE(player.errorText().contains(path)) << player.errorText().toStdString();
    EXPECT_TRUE(player.errorText().contains(QString::fromUtf8(c.inText))) << player.errorText().toStdString();
    EXPECT_EQ(player.mode(), MediaMode::NotReady);
    // After a failed open the player stays NotReady, and play refuses as well.
    EXPECT_FALSE(player.play());
    // Even a failed open answers a requested notification, here with Failure; wait runs the event
    // loop, so a queued emission also counts.
    ASSERT_TRUE(notified.wait(2000));
    EXPECT_EQ(notified.at(0).at(0).value<NotifyValue>(), NotifyValue::Failure);
}

// The last argument names each generated test after its row's name field instead of an index. In
// the size rows, 16 MB plus one byte is reported as 17 MB, so the size shown is rounded up, and 1
// GB plus one byte shows as 1025 MB.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailureTest,
    ::testing::Values(OpenFailure{"MissingFile", "gone.mid", nullptr, "文件不存在"},
                      OpenFailure{"TextNamedMid", "text.mid", "this is not music\n", "不是MIDI文件"},
                      OpenFailure{"TextNamedWav", "text.wav", "RIFF? no.", "无法打开音乐"},
                      OpenFailure{"NoDeviceForType", "notes.txt", "la la la\n", "没有能播放“.txt”文件的媒体设备"},
                      OpenFailure{"NoExtension", "music", "la la la\n", "没有能播放"},
                      // Read whole, such a file would hold hundreds of megabytes while a rest starts.
                      OpenFailure{"MidiBeyondItsBound", "huge.mid", "MThd", "文件太大（17 MB，最多16 MB）",
                                  (qint64(16) << 20) + 1},
                      OpenFailure{"WaveBeyondItsBound", "huge.wav", "RIFF", "文件太大（1025 MB，最多1024 MB）",
                                  (qint64(1) << 30) + 1}),
    [](const auto& row) { return std::string(row.param.name); });

// Pins the complete text, including the full-width quotation marks around the path, where the
// parameterised test checks only fragments.
TEST_F(MediaPlayerTest, TheErrorTextIsChineseAndNamesTheFile)
{
    const QString path = dir.filePath(QStringLiteral("gone.mid"));
    MediaPlayer player;
    player.setFileName(path);
    EXPECT_FALSE(player.open());
    EXPECT_EQ(player.errorText(), QStringLiteral("无法打开音乐“") + path + QStringLiteral("”：文件不存在。"));
}

TEST(MediaDeviceTest, DeviceFollowsTheExtension)
{
    // Only the extension decides, case-insensitively as .MID shows; .rmi goes to the sequencer
    // like .mid, and a picture extension maps to None.
    EXPECT_EQ(deviceTypeFor(QStringLiteral("/x/2.MID")), MediaDevice::Sequencer);
    EXPECT_EQ(deviceTypeFor(QStringLiteral("a.rmi")), MediaDevice::Sequencer);
    EXPECT_EQ(deviceTypeFor(QStringLiteral("a.wav")), MediaDevice::WaveAudio);
    EXPECT_EQ(deviceTypeFor(QStringLiteral("a.mp3")), MediaDevice::MpegVideo);
    EXPECT_EQ(deviceTypeFor(QStringLiteral("a.jpg")), MediaDevice::None);
}

// ---- playing to the end --------------------------------------------------------------

struct Piece {
    const char* name;
    const char* file;
    // A generator rather than stored bytes, so every test instance writes its own fresh piece.
    QByteArray (*bytes)();
    QByteArray CapturedAudio::*output; // MIDI plays on ALSA, the rest through SDL
};

class PlayToEndTest : public MediaPlayerTest, public ::testing::WithParamInterface<Piece> {};

TEST_P(PlayToEndTest, PlaysRealSamplesAndNotifiesTheEndOnTheUiThread)
{
    const QString path = write(QString::fromLatin1(GetParam().file), GetParam().bytes());
    auto player = openPlayer(path);
    EXPECT_EQ(player->mode(), MediaMode::Stopped);

    QThread* deliveredOn = nullptr;
    // A direct connection with no context object runs the lambda in the emitting thread, so this
    // records where the signal was actually emitted, not only that it arrived.
    QObject::connect(player.get(), &MediaPlayer::notified, [&] { deliveredOn = QThread::currentThread(); });
    QSignalSpy notified(player.get(), &MediaPlayer::notified);
    // The copy taken before play lets the check below slice off only what this play added, past
    // the earlier size of the chosen output.
    const CapturedAudio audioBefore = capturedAudio();

    player->setNotify(true);
    ASSERT_TRUE(player->play()) << player->errorText().toStdString();
    EXPECT_FALSE(player->notify()); // the request belonged to that one command
    EXPECT_EQ(player->mode(), MediaMode::Playing);

    // The wait runs the event loop until the end of the piece is reported, or gives up after ten
    // seconds.
    ASSERT_TRUE(notified.wait(10000));
    EXPECT_EQ(notified.at(0).at(0).value<NotifyValue>(), NotifyValue::Successful);
    EXPECT_EQ(player->notifyValue(), NotifyValue::Successful);
    EXPECT_EQ(deliveredOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(player->mode(), MediaMode::Stopped);
    const QByteArray CapturedAudio::*output = GetParam().output;
    // The member pointer picks sdl or alsa, so each piece is checked on the output it should play
    // through.
    EXPECT_TRUE(hasSound((capturedAudio().*output).mid((audioBefore.*output).size())));

    // Played again from the start after the end, as the rest screen's loop does.
    player->previous();
    // Notify is consumed by each command, so it must be asked for again before the second play.
    player->setNotify(true);
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(notified.wait(10000));
    // Two in all: previous() ran with notify off, so it adds none, and the second play adds
    // exactly one.
    EXPECT_EQ(notified.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PlayToEndTest,
                         ::testing::Values(Piece{"Wave", "tone.wav", [] { return sineWav(300); }, &CapturedAudio::sdl},
                                           Piece{"Midi", "tune.mid", [] { return shortMidi(2, 24); }, &CapturedAudio::alsa}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MediaPlayerTest, InstalledStandByMusicOpensAndSounds)
{
    // The music file from the install directory named at build time, so this test needs the
    // installed data in place.
    const QString path = QStringLiteral(KEWA_INSTALL_DIR "/2.mid");
    auto player = openPlayer(path);
    const CapturedAudio audioBefore = capturedAudio();
    ASSERT_TRUE(player->play());
    // 1.5 s of playback, then the bytes captured since the snapshot must hold a non-zero sample.
    spin(1500);
    player->stop();
    EXPECT_TRUE(hasSound(capturedAudio().since(audioBefore)));
}

TEST_F(MediaPlayerTest, PlayingLeavesTerminationSignalsToTheProgram)
{
    auto player = openPlayer(shortTone());
    ASSERT_TRUE(player->play());
    spin(100);
    player->stop();
    // The audio library must not take them: a program playing music still ends on SIGTERM.
    struct sigaction now {};
    sigaction(SIGTERM, nullptr, &now);
    // Only the handlers are compared; the flags and masks of the dispositions are not checked.
    EXPECT_EQ(now.sa_handler, g_atStart.term.sa_handler);
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, g_atStart.interrupt.sa_handler);
}

// A slot that reaches a file of the settings store, through a link with a media name: the
// file is never read, since closing what was read would drop the program's locks on it.
TEST_F(MediaPlayerTest, AFileOfTheSettingsStoreIsNeitherPlayedNorShown)
{
    // The real file has the name of the store's -wal companion, next to the store path given in
    // KEWA_STORE; the two links give it a music name and a picture name.
    const QString store = write(QStringLiteral("store.sqlite-wal"), sineWav(300));
    qputenv("KEWA_STORE", QFile::encodeName(dir.filePath(QStringLiteral("store.sqlite"))));
    const QString asMusic = dir.filePath(QStringLiteral("piece.wav"));
    const QString asPicture = dir.filePath(QStringLiteral("photo.png"));
    // Symbolic links, so the check must follow the link to its target rather than judge the link
    // by its own name.
    ASSERT_TRUE(QFile::link(store, asMusic) && QFile::link(store, asPicture));

    MediaPlayer player;
    player.setFileName(asMusic);
    EXPECT_FALSE(player.open());
    EXPECT_TRUE(player.errorText().contains(QStringLiteral("这是设置存储的文件"))) << player.errorText().toStdString();
    const PictureResult picture = loadVisiblePicture(asPicture, {64, 64});
    EXPECT_TRUE(picture.error.contains(QStringLiteral("这是设置存储的文件"))) << picture.error.toStdString();
    // Cleared so that later tests see no store path.
    qunsetenv("KEWA_STORE");
}

// ---- interruptions ---------------------------------------------------------------------

TEST_F(MediaPlayerTest, StopAbortsThePendingEndAndNoEndFollows)
{
    // The short tone lasts 300 ms; a stop straight after play must leave exactly one notification,
    // Aborted, for the play that asked for it.
    auto player = openPlayer(shortTone());
    QSignalSpy notified(player.get(), &MediaPlayer::notified);
    player->setNotify(true);
    ASSERT_TRUE(player->play());
    player->stop(); // a user's stop: no notification asked for

    ASSERT_TRUE(notified.wait(2000));
    spin(800); // longer than the piece: it must not "end" now
    ASSERT_EQ(notified.size(), 1);
    EXPECT_EQ(notified.at(0).at(0).value<NotifyValue>(), NotifyValue::Aborted);
    EXPECT_EQ(player->mode(), MediaMode::Stopped);
}

struct Interruption {
    const char* name;
    // A pointer to a member command with no arguments, called on the player through ->* below.
    void (MediaPlayer::*command)();
    MediaMode modeAfter;
};

class InterruptionTest : public MediaPlayerTest, public ::testing::WithParamInterface<Interruption> {};

TEST_P(InterruptionTest, ANotifyingCommandSupersedesThePendingEndAndReportsItself)
{
    auto player = openPlayer(shortTone());
    QSignalSpy notified(player.get(), &MediaPlayer::notified);
    player->setNotify(true);
    ASSERT_TRUE(player->play());
    // This second request belongs to the interrupting command, whose own completion is reported as
    // Successful after the play's pending end is reported as Superseded.
    player->setNotify(true);
    (player.get()->*GetParam().command)();

    EXPECT_EQ(player->mode(), GetParam().modeAfter);
    spin(800);
    // Exactly two after 800 ms: nothing further comes from the piece, whose natural end would have
    // fallen inside that time.
    ASSERT_EQ(notified.size(), 2);
    EXPECT_EQ(notified.at(0).at(0).value<NotifyValue>(), NotifyValue::Superseded);
    EXPECT_EQ(notified.at(1).at(0).value<NotifyValue>(), NotifyValue::Successful);
}

// Close leaves the player NotReady and pause leaves it Paused; stop, next and previous all leave
// it Stopped.
INSTANTIATE_TEST_SUITE_P(Commands, InterruptionTest,
                         ::testing::Values(Interruption{"Stop", &MediaPlayer::stop, MediaMode::Stopped},
                                           Interruption{"Pause", &MediaPlayer::pause, MediaMode::Paused},
                                           Interruption{"Next", &MediaPlayer::next, MediaMode::Stopped},
                                           Interruption{"Prev", &MediaPlayer::previous, MediaMode::Stopped},
                                           Interruption{"Close", &MediaPlayer::close, MediaMode::NotReady}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(MediaPlayerTest, PlayAfterStopGoesOnFromThePosition)
{
    auto player = openPlayer(longTone());
    ASSERT_TRUE(player->play());
    spin(600);
    player->stop();
    // Position is in milliseconds; more than 200 after 600 ms of play allows for start-up latency.
    const qint64 stoppedAt = player->position();
    EXPECT_GT(stoppedAt, 200);
    spin(300);
    // The position is frozen while stopped, and play resumes within 400 ms of it instead of
    // starting from 0.
    EXPECT_EQ(player->position(), stoppedAt);
    ASSERT_TRUE(player->play());
    EXPECT_GE(player->position(), stoppedAt);
    EXPECT_LT(player->position(), stoppedAt + 400);
    player->close();
}

TEST_F(MediaPlayerTest, NextGoesToTheEndAndPrevToTheStart)
{
    auto player = openPlayer(longTone());
    EXPECT_EQ(player->length(), 20000);
    ASSERT_TRUE(player->play());
    spin(300);
    player->next();
    EXPECT_EQ(player->mode(), MediaMode::Stopped);
    // next() stops the player and puts the position at the piece's length; previous() puts it back
    // at 0.
    EXPECT_EQ(player->position(), player->length());
    player->previous();
    EXPECT_EQ(player->position(), 0);
}

TEST_F(MediaPlayerTest, DestroyingAPlayingPlayerIsSafeAndTheNextPlayerWorks)
{
    {
        // The inner block destroys the player while its piece is still playing with a notification
        // requested.
        auto doomed = openPlayer(shortTone());
        doomed->setNotify(true);
        ASSERT_TRUE(doomed->play());
    }
    spin(600); // the stream's end and any queued notification find nobody
    // A new player in the same process must still play and report its end normally.
    auto player = openPlayer(shortTone());
    QSignalSpy notified(player.get(), &MediaPlayer::notified);
    player->setNotify(true);
    ASSERT_TRUE(player->play());
    ASSERT_TRUE(notified.wait(5000));
    EXPECT_EQ(notified.at(0).at(0).value<NotifyValue>(), NotifyValue::Successful);
}

TEST_F(MediaPlayerTest, ASecondPlayerTakesTheStreamFromTheFirst)
{
    auto first = openPlayer(longTone());
    auto second = openPlayer(shortTone());
    QSignalSpy firstNotified(first.get(), &MediaPlayer::notified);
    QSignalSpy secondNotified(second.get(), &MediaPlayer::notified);
    first->setNotify(true);
    ASSERT_TRUE(first->play());
    second->setNotify(true);
    ASSERT_TRUE(second->play());

    // Checked right after the second play returns, with no event loop run, so the first player is
    // already stopped by then.
    EXPECT_EQ(first->mode(), MediaMode::Stopped);
    ASSERT_TRUE(secondNotified.wait(5000));
    EXPECT_EQ(secondNotified.at(0).at(0).value<NotifyValue>(), NotifyValue::Successful);
    ASSERT_EQ(firstNotified.size(), 1);
    // Taken over by another player, the first reports Aborted, not Superseded.
    EXPECT_EQ(firstNotified.at(0).at(0).value<NotifyValue>(), NotifyValue::Aborted);
}

// ---- MIDI, which has a synthesizer of its own ------------------------------------------

TEST_F(MediaPlayerTest, MidiHoldsItsPositionOverStopAndGoesBackToTheStart)
{
    auto player = openPlayer(write(QStringLiteral("long.mid"), shortMidi(40, 96))); // 40 half seconds
    // 40 notes of 96 ticks each come to about 20 s; the tolerance allows for how the sequencer
    // rounds the tempo.
    EXPECT_NEAR(double(player->length()), 20000.0, 1500.0);
    QElapsedTimer played;
    played.start();
    ASSERT_TRUE(player->play());
    spin(600);
    player->stop();
    const qint64 stoppedAt = player->position();
    EXPECT_GT(stoppedAt, 200);
    // Kept to the clock (a buffer ahead at most) on ALSA's file device too, which takes
    // samples as fast as they come.
    EXPECT_LT(stoppedAt, played.elapsed() + 500);
    spin(300);
    EXPECT_EQ(player->position(), stoppedAt);
    ASSERT_TRUE(player->play());
    EXPECT_GE(player->position(), stoppedAt);
    EXPECT_LT(player->position(), stoppedAt + 400);
    player->previous();
    EXPECT_EQ(player->position(), 0);
}

struct Handover {
    const char* name;
    bool midiFirst; // a long MIDI piece first, then a short wave; else a long wave, then short MIDI
};

class StreamHandoverTest : public MediaPlayerTest, public ::testing::WithParamInterface<Handover> {};

// MIDI and the other formats play through different libraries, still as one stream.
TEST_P(StreamHandoverTest, APieceOfTheOtherKindTakesTheStreamAndTheFirstPlaysAgainLater)
{
    const QString longMidi = write(QStringLiteral("long.mid"), shortMidi(40, 96));
    const QString shortMidiPiece = write(QStringLiteral("short.mid"), shortMidi(2, 24));
    // The suite's parameter picks which library holds the stream first; the other kind of piece
    // then takes it over.
    auto first = openPlayer(GetParam().midiFirst ? longMidi : longTone());
    auto second = openPlayer(GetParam().midiFirst ? shortTone() : shortMidiPiece);
    QSignalSpy firstNotified(first.get(), &MediaPlayer::notified);
    QSignalSpy secondNotified(second.get(), &MediaPlayer::notified);
    first->setNotify(true);
    ASSERT_TRUE(first->play());
    // 200 ms, so the first library is really producing sound before the handover.
    spin(200);
    second->setNotify(true);
    ASSERT_TRUE(second->play());

    EXPECT_EQ(first->mode(), MediaMode::Stopped);
    ASSERT_TRUE(secondNotified.wait(5000));
    EXPECT_EQ(secondNotified.at(0).at(0).value<NotifyValue>(), NotifyValue::Successful);
    // Another 300 ms, so any late notification from the first player would still be counted.
    spin(300);
    ASSERT_EQ(firstNotified.size(), 1);
    EXPECT_EQ(firstNotified.at(0).at(0).value<NotifyValue>(), NotifyValue::Aborted);

    // The first piece's library was only halted: it plays again, from its start.
    ASSERT_TRUE(first->play());
    spin(300);
    EXPECT_EQ(first->mode(), MediaMode::Playing);
    // A position above zero after 300 ms shows the halted library really runs again.
    EXPECT_GT(first->position(), 0);
    EXPECT_LT(first->position(), 1500);
    first->stop();
}

INSTANTIATE_TEST_SUITE_P(Kinds, StreamHandoverTest,
                         ::testing::Values(Handover{"MidiThenWave", true}, Handover{"WaveThenMidi", false}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
