/*
 * Provides the MixerLibrary function set for MIDI over WildMIDI, loaded with dlopen, whose samples
 * an ALSA output thread pulls through fill(). A single global stream (g_playing, g_active,
 * g_finished) stands in for SDL_mixer's music channel and is changed only under the output's
 * mutex. Each Piece keeps its path so playMusic() can reopen it to start from the beginning.
 * midiMixer() loads the synthesizer once and then returns either the table or nullptr with the
 * stored reason.
 */
#include "MidiMixer.h"

#include "AlsaOutput.h"
#include "LibrarySymbol.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <wildmidi_lib.h>

#include <dlfcn.h>

#include <cstring>

namespace kewa::media::detail {
namespace {

// Filled by loadWildMidi(); used only after every symbol was found.
struct WildMidiFunctions {
    decltype(&WildMidi_Init) init;
    decltype(&WildMidi_Open) open;
    decltype(&WildMidi_GetOutput) output;
    decltype(&WildMidi_GetInfo) info;
    decltype(&WildMidi_Close) close;
    decltype(&WildMidi_GetError) error;
};

WildMidiFunctions wildMidi{};
QString g_patchSet;

// An opened piece: WildMIDI's handle and the file, to start it afresh (seeking back to the
// start loses the notes of its first moments).
struct Piece {
    midi* handle;
    QByteArray path;
};

// The one MIDI stream. Changed under the output's lock; the output thread holds it.
unsigned g_rate = 44100;
// The piece the output thread renders; nullptr means silence.
Piece* g_playing = nullptr;
bool g_active = false; // false once paused, until the next start (as SDL_mixer counts it)
// Set by hookMusicFinished(); called at a piece's end and on a halt of a playing piece.
void (*g_finished)() = nullptr;
QByteArray g_error;

void setError(const char* text)
{
    // A null text from WildMIDI still leaves a non-empty error.
    g_error = text ? QByteArray(text) : QByteArray("unknown error");
}

QString patchSet()
{
    // Where SDL_mixer's built-in synthesizer finds its patches.
    const QString chosen = qEnvironmentVariable("TIMIDITY_CFG");
    // The environment variable comes first, then the two fixed paths; an empty value is skipped,
    // and the first existing file wins.
    for (const QString& path : {chosen, QStringLiteral("/etc/timidity.cfg"), QStringLiteral("/etc/timidity/freepats.cfg")}) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Runs on the output thread with the lock held; WildMIDI output of 0 bytes, or a negative error
// clamped to 0, ends the piece.
void fill(unsigned char* stream, int length)
{
    int written = 0;
    if (g_playing && g_active) {
        written = qMax(0, wildMidi.output(g_playing->handle, reinterpret_cast<int8_t*>(stream), uint32_t(length)));
        if (written == 0) { // the piece is over
            g_playing = nullptr;
            if (g_finished)
                g_finished();
        }
    }
    // The rest of the buffer is silence: length 16384 with 4000 written zeroes 12384 bytes.
    std::memset(stream + written, 0, size_t(length - written));
}

int SDLCALL initSubSystem(Uint32) { return 0; }
const char* SDLCALL getError() { return g_error.constData(); }
int SDLCALL init(int flags) { return flags; }

int SDLCALL openAudio(int frequency, Uint16, int channels, int chunkSize)
{
    g_error.clear();
    g_rate = unsigned(frequency);
    // WildMIDI renders at the rate the caller asks for; g_rate converts sample counts to seconds.
    if (wildMidi.init(QFile::encodeName(g_patchSet).constData(), uint16_t(frequency), 0) < 0) {
        setError(wildMidi.error());
        return -1;
    }
    // WildMIDI writes 16-bit little-endian stereo; silence until a piece plays.
    const QString failure = startAlsaOutput(g_rate, channels, chunkSize, fill);
    if (!failure.isEmpty()) {
        setError(failure.toUtf8().constData());
        return -1;
    }
    return 0;
}

void SDLCALL hookMusicFinished(void (*finished)())
{
    std::lock_guard lock(outputMutex());
    g_finished = finished;
}

Mix_Music* SDLCALL loadMusic(const char* path)
{
    g_error.clear();
    midi* handle = wildMidi.open(path);
    if (!handle) {
        setError(wildMidi.error());
        return nullptr;
    }
    // A Piece travels as a Mix_Music pointer; every function casts it back.
    return reinterpret_cast<Mix_Music*>(new Piece{handle, QByteArray(path)});
}

void SDLCALL freeMusic(Mix_Music* music)
{
    auto* piece = reinterpret_cast<Piece*>(music);
    {
        // Detached under the lock before closing, so fill() never renders a closed handle.
        std::lock_guard lock(outputMutex());
        if (g_playing == piece)
            g_playing = nullptr;
    }
    wildMidi.close(piece->handle);
    delete piece;
}

int SDLCALL playMusic(Mix_Music* music, int)
{
    auto* piece = reinterpret_cast<Piece*>(music);
    {
        std::lock_guard lock(outputMutex());
        // Cleared first, so the output thread leaves the handle alone while it may be replaced; if
        // reopening fails, nothing plays.
        g_playing = nullptr;
    }
    const _WM_Info* info = wildMidi.info(piece->handle);
    // A piece not at sample 0 is reopened rather than sought back, which would lose its first
    // notes.
    if (!info || info->current_sample != 0) {
        midi* fresh = wildMidi.open(piece->path.constData());
        if (!fresh) {
            setError(wildMidi.error());
            return -1;
        }
        wildMidi.close(piece->handle);
        piece->handle = fresh;
    }
    std::lock_guard lock(outputMutex());
    g_playing = piece;
    // Starting also ends a pause; the repeat count is ignored.
    g_active = true;
    return 0;
}

int SDLCALL haltMusic()
{
    bool halted = false;
    {
        std::lock_guard lock(outputMutex());
        halted = g_playing != nullptr;
        g_playing = nullptr;
    }
    // The callback runs after the lock is released, only if something was playing.
    if (halted && g_finished)
        g_finished();
    return 0;
}

void SDLCALL pauseMusic()
{
    std::lock_guard lock(outputMutex());
    // The piece stays in g_playing, so playingMusic() still answers 1 while paused.
    g_active = false;
}

void SDLCALL resumeMusic()
{
    std::lock_guard lock(outputMutex());
    g_active = true;
}

int SDLCALL playingMusic()
{
    std::lock_guard lock(outputMutex());
    return g_playing != nullptr ? 1 : 0;
}

int SDLCALL pausedMusic()
{
    std::lock_guard lock(outputMutex());
    // Answers 1 whenever not active, even with nothing loaded.
    return g_active ? 0 : 1;
}

double SDLCALL musicPosition(Mix_Music* music)
{
    std::lock_guard lock(outputMutex());
    const _WM_Info* info = wildMidi.info(reinterpret_cast<Piece*>(music)->handle);
    // Samples over rate: 88200 samples at 44100 Hz is 2.0 s.
    return info ? double(info->current_sample) / g_rate : -1;
}

double SDLCALL musicDuration(Mix_Music* music)
{
    std::lock_guard lock(outputMutex());
    const _WM_Info* info = wildMidi.info(reinterpret_cast<Piece*>(music)->handle);
    return info ? double(info->approx_total_samples) / g_rate : -1;
}

QString loadWildMidi()
{
    g_patchSet = patchSet();
    // The patch set is checked before the library is opened; without one nothing is loaded.
    if (g_patchSet.isEmpty())
        return QStringLiteral("no MIDI patch set");
    void* synth = dlopen(KEWA_WILDMIDI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!synth)
        return QString::fromUtf8(dlerror());
    QString failure;
    resolveSymbol(synth, "WildMidi_Init", wildMidi.init, failure);
    resolveSymbol(synth, "WildMidi_Open", wildMidi.open, failure);
    resolveSymbol(synth, "WildMidi_GetOutput", wildMidi.output, failure);
    resolveSymbol(synth, "WildMidi_GetInfo", wildMidi.info, failure);
    resolveSymbol(synth, "WildMidi_Close", wildMidi.close, failure);
    resolveSymbol(synth, "WildMidi_GetError", wildMidi.error, failure);
    // Empty means every symbol was found; midiMixer() tests exactly that.
    return failure;
}

} // namespace

const MixerLibrary* midiMixer(QString* failure)
{
    // Loaded on the first call only; a failure is kept, so later calls never retry.
    static const QString notLoaded = loadWildMidi();
    static const MixerLibrary functions{initSubSystem, getError,    init,         openAudio,    hookMusicFinished,
                                        loadMusic,     freeMusic,   playMusic,    haltMusic,    pauseMusic,
                                        resumeMusic,   playingMusic, pausedMusic, musicPosition, musicDuration};
    if (failure)
        *failure = notLoaded;
    return notLoaded.isEmpty() ? &functions : nullptr;
}

} // namespace kewa::media::detail
