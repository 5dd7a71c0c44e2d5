#pragma once
#include "MixerLibrary.h"

namespace kewa::media::detail {

// MIDI through WildMIDI, a synthesizer library and nothing more, played on ALSA
// (AlsaOutput.h): the same functions as SDL_mixer's for one MIDI stream, without SDL and
// SDL_mixer's tree of codec, sound-server and database libraries. The synthesizer and the
// patch set (the one SDL_mixer's own Timidity reads) are opened the first time; nullptr,
// with the reason in `failure`, when either is missing. MIDI then plays through SDL_mixer,
// as it does when the ALSA device cannot be opened (MusicStream.h).
const MixerLibrary* midiMixer(QString* failure = nullptr);

} // namespace kewa::media::detail
