#pragma once
#include <QString>

#include <SDL.h>
#include <SDL_mixer.h>

namespace kewa::media::detail {

// SDL_mixer, opened the first time music is needed: on Debian it brings FluidSynth and
// a tree of codec, sound-server and database libraries, which a process that never plays
// music (a rest without music, the settings program until its music page plays) should
// not carry. The functions the player uses, by name.
struct MixerLibrary {
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_GetError) getError;
    decltype(&Mix_Init) init;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_HookMusicFinished) hookMusicFinished;
    decltype(&Mix_LoadMUS) loadMusic;
    decltype(&Mix_FreeMusic) freeMusic;
    decltype(&Mix_PlayMusic) playMusic;
    decltype(&Mix_HaltMusic) haltMusic;
    decltype(&Mix_PauseMusic) pauseMusic;
    decltype(&Mix_ResumeMusic) resumeMusic;
    decltype(&Mix_PlayingMusic) playingMusic;
    decltype(&Mix_PausedMusic) pausedMusic;
    decltype(&Mix_GetMusicPosition) musicPosition;
    decltype(&Mix_MusicDuration) musicDuration;
};

// The library, loaded once per process (and never unloaded: its audio thread may run
// until the process ends); nullptr when it cannot be loaded, with the reason in `failure`.
const MixerLibrary* mixerLibrary(QString* failure = nullptr);

// The library once loaded; only for code that runs after mixerLibrary() succeeded.
const MixerLibrary& mixer();

} // namespace kewa::media::detail
