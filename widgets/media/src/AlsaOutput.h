#pragma once
#include <QByteArray>
#include <QString>

#include <mutex>

namespace kewa::media::detail {

// 16-bit little-endian interleaved samples straight to ALSA's libasound (opened the first
// time), on a thread of its own that asks `fill` for `periodFrames` frames at a time. On a
// desktop ALSA's "default" device reaches the sound server through ALSA's own plugins, so
// a process playing MIDI needs neither SDL nor its tree of sound-server and codec libraries.
using FillFunction = void (*)(unsigned char* samples, int bytes);

// Starts the output once per process; returns the reason it could not start, or an empty
// text. The thread runs until the process ends; `fill` is called with outputMutex() held.
QString startAlsaOutput(unsigned rate, int channels, int periodFrames, FillFunction fill);

// ALSA's library prints its own error lines on standard error (several for one device that
// will not open), into the terminal of whoever started the program, the timer's included.
// Sends them nowhere, for this program and for the libraries that use ALSA in it (SDL);
// the reason comes back from the call that failed. Does nothing where libasound is missing.
void silenceAlsaLibrary();

// Held by the output thread while it fills: whoever changes what `fill` reads takes it.
std::mutex& outputMutex();

// The ALSA device to play on: KEWA_ALSA_DEVICE when set (a test's "file:..." to keep the
// samples), "null" when SDL_AUDIODRIVER asks for SDL's silent or disk drivers (test and
// benchmark runs, machines without a sound card), otherwise "default".
QByteArray alsaDeviceName();

} // namespace kewa::media::detail
