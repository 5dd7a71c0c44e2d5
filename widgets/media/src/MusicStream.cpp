#include "MusicStream.h"

#include "MixerLibrary.h"

#include "kewa/media/MediaPlayer.h"

#include <QMetaObject>


#include <mutex>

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

QString openAudioOnce()
{
    static const QString failure = []() -> QString {
        QString notLoaded;
        if (mixerLibrary(&notLoaded) == nullptr)
            return notLoaded;
        if (mixer().initSubSystem(SDL_INIT_AUDIO) != 0)
            return QString::fromUtf8(mixer().getError());
        // Formats whose decoder is missing fail later, when a file of theirs is opened.
        mixer().init(MIX_INIT_MID | MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
        if (mixer().openAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0)
            return QString::fromUtf8(mixer().getError());
        mixer().hookMusicFinished(onMusicFinished);
        return {};
    }();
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
