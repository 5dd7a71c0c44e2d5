/*
 * Opens the SDL_mixer library with dlopen on first use and fills a MixerLibrary table with its
 * functions, keeping the first failure's reason beside it. The load happens once per process
 * through a function-local static, and the result, good or bad, is what every later call gets.
 * mixerLibrary() hands the table out only when loading left no failure; mixer() returns it
 * unchecked. Before anything else, SDL is told to keep its hands off process signals.
 */
#include "MixerLibrary.h"

#include "LibrarySymbol.h"

#include <dlfcn.h>

namespace kewa::media::detail {
namespace {

// The table and the reason it cannot be used; an empty reason means every symbol was found.
struct Loaded {
    MixerLibrary functions{};
    QString failure;
};

Loaded loadMixer()
{
    Loaded loaded;
    void* handle = dlopen(KEWA_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // With no library every function pointer stays null.
        loaded.failure = QString::fromUtf8(dlerror());
        return loaded;
    }
    MixerLibrary& f = loaded.functions;
    QString& failure = loaded.failure;
    // SDL's own functions are found through SDL_mixer's dependency on it.
    decltype(&SDL_SetHint) setHint = nullptr;
    // Done at load time, so the hint is set before initSubSystem() can start SDL.
    if (resolveSymbol(handle, "SDL_SetHint", setHint, failure)) {
        // Otherwise SDL's start takes over SIGTERM and SIGINT and turns them into quit
        // events that no one here reads: the program would no longer end when told to.
        setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    resolveSymbol(handle, "SDL_InitSubSystem", f.initSubSystem, failure);
    resolveSymbol(handle, "SDL_GetError", f.getError, failure);
    resolveSymbol(handle, "Mix_Init", f.init, failure);
    resolveSymbol(handle, "Mix_OpenAudio", f.openAudio, failure);
    resolveSymbol(handle, "Mix_HookMusicFinished", f.hookMusicFinished, failure);
    resolveSymbol(handle, "Mix_LoadMUS", f.loadMusic, failure);
    resolveSymbol(handle, "Mix_FreeMusic", f.freeMusic, failure);
    resolveSymbol(handle, "Mix_PlayMusic", f.playMusic, failure);
    resolveSymbol(handle, "Mix_HaltMusic", f.haltMusic, failure);
    resolveSymbol(handle, "Mix_PauseMusic", f.pauseMusic, failure);
    resolveSymbol(handle, "Mix_ResumeMusic", f.resumeMusic, failure);
    resolveSymbol(handle, "Mix_PlayingMusic", f.playingMusic, failure);
    resolveSymbol(handle, "Mix_PausedMusic", f.pausedMusic, failure);
    resolveSymbol(handle, "Mix_GetMusicPosition", f.musicPosition, failure);
    resolveSymbol(handle, "Mix_MusicDuration", f.musicDuration, failure);
    return loaded;
}

const Loaded& loadedOnce()
{
    // Initialised once, even with several threads calling.
    static const Loaded loaded = loadMixer();
    return loaded;
}

} // namespace

const MixerLibrary* mixerLibrary(QString* failure)
{
    const Loaded& loaded = loadedOnce();
    if (failure)
        *failure = loaded.failure;
    // The reason is copied out even on success, where it is empty.
    return loaded.failure.isEmpty() ? &loaded.functions : nullptr;
}

const MixerLibrary& mixer()
{
    // Gives the table even after a failed load, where its pointers may be null.
    return loadedOnce().functions;
}

} // namespace kewa::media::detail
