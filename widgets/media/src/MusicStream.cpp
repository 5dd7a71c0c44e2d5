#include "MusicStream.h"

#include "AlsaOutput.h"
#include "MidiMixer.h"
#include "MixerLibrary.h"

#include "kewa/media/MediaPlayer.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <cstdio>

#include <map>
#include <mutex>
#include <utility>

namespace kewa::media::detail {

namespace {

// Never destroyed: the audio thread may still call in while the process exits.
std::mutex& ownerMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

MediaPlayer* g_owner = nullptr;

// Runs on SDL's audio thread at the end of a piece, or inside Mix_HaltMusic on ours. Posts
// only; the player checks on its own thread whether the stream really ended.
void SDLCALL onMusicFinished()
{
    std::lock_guard lock(ownerMutex());
    if (g_owner != nullptr)
        QMetaObject::invokeMethod(g_owner, "onStreamFinished", Qt::QueuedConnection);
}

} // namespace

const MixerLibrary* musicLibraryFor(MediaDevice device, QString* failure)
{
    silenceAlsaLibrary();
    // A synthesizer that cannot start (a patch set it cannot read, an ALSA device that will
    // not open) leaves MIDI to SDL_mixer.
    if (device == MediaDevice::Sequencer) {
        if (const MixerLibrary* midi = midiMixer(); midi && openAudioOnce(*midi).isEmpty())
            return midi;
    }
    return mixerLibrary(failure);
}

void reportNoSoundOutput(const QString& reason)
{
    static bool reported = false;
    if (std::exchange(reported, true))
        return;
    std::fprintf(stderr, "%s: no sound output, so no music (%s)\n",
                 qPrintable(QCoreApplication::applicationName()), qPrintable(reason));
}

QString openAudioOnce(const MixerLibrary& library)
{
    // UI thread only; one entry per library.
    static std::map<const MixerLibrary*, QString> failures;
    if (const auto known = failures.find(&library); known != failures.end())
        return known->second;
    QString& failure = failures[&library];
    if (library.initSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = QString::fromUtf8(library.getError());
        return failure;
    }
    // Formats whose decoder is missing fail later, when a file of theirs is opened.
    library.init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    // 4096 frames (93 ms) a callback: a quarter of the audio thread's wake-ups of 1024.
    if (library.openAudio(44100, MIX_DEFAULT_FORMAT, 2, 4096) != 0) {
        failure = QString::fromUtf8(library.getError());
        return failure;
    }
    library.hookMusicFinished(onMusicFinished);
    return failure;
}

MediaPlayer* takeStream(MediaPlayer* player)
{
    std::lock_guard lock(ownerMutex());
    MediaPlayer* previous = g_owner;
    g_owner = player;
    return previous;
}

void releaseStream(MediaPlayer* player)
{
    std::lock_guard lock(ownerMutex());
    if (g_owner == player)
        g_owner = nullptr;
}

bool ownsStream(const MediaPlayer* player)
{
    std::lock_guard lock(ownerMutex());
    return g_owner == player;
}

} // namespace kewa::media::detail
