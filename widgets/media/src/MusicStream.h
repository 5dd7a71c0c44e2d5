#pragma once
#include "kewa/media/MediaTypes.h"

#include <QString>

namespace kewa::media {
class MediaPlayer;
}

namespace kewa::media::detail {

struct MixerLibrary;

// The functions that play a file of device type `device`: MIDI through the MIDI
// synthesizer when it is there and starts, everything else (and MIDI without it) through
// SDL_mixer.
// nullptr, with the reason in `failure`, when neither can be loaded.
const MixerLibrary* musicLibraryFor(MediaDevice device, QString* failure);

// Says once per process, in one line on standard error, that music has no sound output.
void reportNoSoundOutput(const QString& reason);

// Opens the library's audio output the first time it is needed, once per process. Returns
// the reason it could not be opened, or an empty text.
QString openAudioOnce(const MixerLibrary& library);

// The player the one music stream belongs to. The end-of-music callback (SDL's audio
// thread) reports to it through its event loop; a player leaving ownership, or destroyed,
// gets nothing more. Returns the previous owner.
MediaPlayer* takeStream(MediaPlayer* player);
void releaseStream(MediaPlayer* player);
bool ownsStream(const MediaPlayer* player);

} // namespace kewa::media::detail
