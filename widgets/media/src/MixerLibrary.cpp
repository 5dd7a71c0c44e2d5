#include "MixerLibrary.h"

#include <dlfcn.h>

namespace kewa::media::detail {
namespace {

struct Loaded {
    MixerLibrary functions{};
    QString failure;
};

template <typename Function>
bool resolve(void* handle, const char* name, Function& function, QString& failure)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr && failure.isEmpty())
        failure = QString::fromUtf8(dlerror());
    return function != nullptr;
}

Loaded load()
{
    Loaded loaded;
    void* handle = dlopen(KEWA_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        loaded.failure = QString::fromUtf8(dlerror());
        return loaded;
    }
    MixerLibrary& f = loaded.functions;
    QString& failure = loaded.failure;
    // SDL's own functions are found through SDL_mixer's dependency on it.
    resolve(handle, "SDL_InitSubSystem", f.initSubSystem, failure);
    resolve(handle, "SDL_GetError", f.getError, failure);
    resolve(handle, "Mix_Init", f.init, failure);
    resolve(handle, "Mix_OpenAudio", f.openAudio, failure);
    resolve(handle, "Mix_HookMusicFinished", f.hookMusicFinished, failure);
    resolve(handle, "Mix_LoadMUS", f.loadMusic, failure);
    resolve(handle, "Mix_FreeMusic", f.freeMusic, failure);
    resolve(handle, "Mix_PlayMusic", f.playMusic, failure);
    resolve(handle, "Mix_HaltMusic", f.haltMusic, failure);
    resolve(handle, "Mix_PauseMusic", f.pauseMusic, failure);
    resolve(handle, "Mix_ResumeMusic", f.resumeMusic, failure);
    resolve(handle, "Mix_PlayingMusic", f.playingMusic, failure);
    resolve(handle, "Mix_PausedMusic", f.pausedMusic, failure);
    resolve(handle, "Mix_GetMusicPosition", f.musicPosition, failure);
    resolve(handle, "Mix_MusicDuration", f.musicDuration, failure);
    return loaded;
}

const Loaded& loadedOnce()
{
    static const Loaded loaded = load();
    return loaded;
}

} // namespace

const MixerLibrary* mixerLibrary(QString* failure)
{
    const Loaded& loaded = loadedOnce();
    if (failure)
        *failure = loaded.failure;
    return loaded.failure.isEmpty() ? &loaded.functions : nullptr;
}

const MixerLibrary& mixer()
{
    return loadedOnce().functions;
}

} // namespace kewa::media::detail
