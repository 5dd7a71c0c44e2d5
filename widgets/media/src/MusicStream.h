#pragma once
#include <QString>

namespace kewa::media {
class MediaPlayer;
}

namespace kewa::media::detail {

// Opens SDL audio the first time it is needed, once per process. Returns the reason it
// could not be opened, or an empty text.
QString openAudioOnce();

// The player the one music stream belongs to. The end-of-music callback (SDL's audio
// thread) reports to it through its event loop; a player leaving ownership, or destroyed,
// gets nothing more. Returns the previous owner.
MediaPlayer* takeStream(MediaPlayer* player);
void releaseStream(MediaPlayer* player);
bool ownsStream(const MediaPlayer* player);

} // namespace kewa::media::detail
