#pragma once

namespace kewa::eye {

// Lets the sound library play MIDI through its built-in synthesizer when its patch set
// is installed, instead of loading FluidSynth: that reports the end of a piece on time
// (FluidSynth about three seconds late, which delays the music loop) and keeps some 17 MB
// of libraries and sound font out of the rest. A choice made in the environment
// (SDL_MIXER_DISABLE_FLUIDSYNTH) is left as it is.
void preferBuiltInMidiSynth();

} // namespace kewa::eye
