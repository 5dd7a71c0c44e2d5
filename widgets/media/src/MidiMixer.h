#pragma once
#include "MixerLibrary.h"

namespace kewa::media::detail {

// MIDI through WildMIDI, a synthesizer library and nothing more, with SDL's audio output:
// the same functions as SDL_mixer's for one MIDI stream, without SDL_mixer's tree of
// codec, sound-server and database libraries. Both libraries and the patch set (the one
// SDL_mixer's own Timidity reads) are opened the first time; nullptr, with the reason in
// `failure`, when any of them is missing: MIDI then plays through SDL_mixer.
const MixerLibrary* midiMixer(QString* failure = nullptr);

} // namespace kewa::media::detail
