#include "AlsaOutput.h"

#include "LibrarySymbol.h"

#include <QtGlobal>

#include <alsa/asoundlib.h>

#include <dlfcn.h>
#include <pthread.h>

#include <chrono>
#include <thread>
#include <vector>

namespace kewa::media::detail {
namespace {

struct AlsaFunctions {
    decltype(&snd_pcm_open) open;
    decltype(&snd_pcm_set_params) setParams;
    decltype(&snd_pcm_get_params) getParams;
    decltype(&snd_pcm_writei) write;
    decltype(&snd_pcm_recover) recover;
    decltype(&snd_pcm_close) close;
    decltype(&snd_pcm_nonblock) nonblock;
    decltype(&snd_strerror) error;
    decltype(&snd_config_update_free_global) freeConfig;
    decltype(&snd_lib_error_set_handler) setErrorHandler;
};

AlsaFunctions alsa{};

QString loadAlsa()
{
    void* handle = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return QString::fromUtf8(dlerror());
    QString failure;
    resolveSymbol(handle, "snd_pcm_open", alsa.open, failure);
    resolveSymbol(handle, "snd_pcm_set_params", alsa.setParams, failure);
    resolveSymbol(handle, "snd_pcm_get_params", alsa.getParams, failure);
    resolveSymbol(handle, "snd_pcm_writei", alsa.write, failure);
    resolveSymbol(handle, "snd_pcm_recover", alsa.recover, failure);
    resolveSymbol(handle, "snd_pcm_close", alsa.close, failure);
    resolveSymbol(handle, "snd_pcm_nonblock", alsa.nonblock, failure);
    resolveSymbol(handle, "snd_strerror", alsa.error, failure);
    resolveSymbol(handle, "snd_config_update_free_global", alsa.freeConfig, failure);
    resolveSymbol(handle, "snd_lib_error_set_handler", alsa.setErrorHandler, failure);
    return failure;
}

const QString& loadOnce()
{
    static const QString notLoaded = loadAlsa();
    return notLoaded;
}

void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}

void play(snd_pcm_t* pcm, unsigned rate, int channels, int periodFrames, snd_pcm_uframes_t bufferFrames,
          FillFunction fill)
{
    pthread_setname_np(pthread_self(), "alsa-output");
    using Clock = std::chrono::steady_clock;
    const int frameBytes = 2 * channels;
    std::vector<unsigned char> samples(size_t(periodFrames * frameBytes));
    const auto framesTime = [rate](double frames) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frames / rate));
    };
    // ALSA's null and file devices take samples as fast as they come: the thread keeps them
    // to the pace of a sound card itself, at most one buffer ahead.
    const Clock::duration ahead = framesTime(double(bufferFrames));
    Clock::time_point start = Clock::now();
    double written = 0;
    for (;;) {
        {
            std::lock_guard lock(outputMutex());
            fill(samples.data(), int(samples.size()));
        }
        const unsigned char* next = samples.data();
        snd_pcm_uframes_t left = snd_pcm_uframes_t(periodFrames);
        while (left > 0) {
            snd_pcm_sframes_t done = alsa.write(pcm, next, left);
            if (done < 0 && alsa.recover(pcm, int(done), 1) < 0) {
                // A device gone for good: drop the period, try again after its time.
                std::this_thread::sleep_for(framesTime(double(left)));
                break;
            }
            if (done > 0) {
                left -= snd_pcm_uframes_t(done);
                next += done * frameBytes;
            }
        }
        written += periodFrames;
        const Clock::time_point now = Clock::now();
        const Clock::time_point heard = start + framesTime(written);
        if (heard < now)
            start = now - framesTime(written); // behind (an underrun, a suspend): no rush to catch up
        else if (heard - now > ahead)
            std::this_thread::sleep_until(heard - ahead);
    }
}

} // namespace

std::mutex& outputMutex()
{
    // Never destroyed: the output thread may still fill while the process exits.
    static auto* mutex = new std::mutex;
    return *mutex;
}

QByteArray alsaDeviceName()
{
    const QByteArray chosen = qgetenv("KEWA_ALSA_DEVICE");
    if (!chosen.isEmpty())
        return chosen;
    const QByteArray sdlDriver = qgetenv("SDL_AUDIODRIVER");
    if (sdlDriver == "dummy" || sdlDriver == "disk")
        return QByteArrayLiteral("null");
    return QByteArrayLiteral("default");
}

void silenceAlsaLibrary()
{
    if (loadOnce().isEmpty())
        alsa.setErrorHandler(dropAlsaError);
}

QString startAlsaOutput(unsigned rate, int channels, int periodFrames, FillFunction fill)
{
    const QString& notLoaded = loadOnce();
    if (!notLoaded.isEmpty())
        return notLoaded;
    static bool started = false;
    if (started)
        return {};
    const QByteArray device = alsaDeviceName();
    snd_pcm_t* pcm = nullptr;
    // Opened without waiting (a sound card another program holds would make the rest wait
    // until it is let go), then written to with waiting, which paces the output thread.
    int result = alsa.open(&pcm, device.constData(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result < 0)
        return QStringLiteral("%1: %2").arg(QString::fromUtf8(device), QString::fromUtf8(alsa.error(result)));
    result = alsa.nonblock(pcm, 0);
    // Two periods of buffer: the thread wakes about once a period.
    const unsigned latencyMicroseconds = unsigned(2 * 1000000ull * unsigned(periodFrames) / rate);
    if (result >= 0)
        result = alsa.setParams(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, unsigned(channels), rate,
                             1, latencyMicroseconds);
    snd_pcm_uframes_t bufferFrames = 0;
    snd_pcm_uframes_t deviceFrames = 0;
    if (result >= 0)
        result = alsa.getParams(pcm, &bufferFrames, &deviceFrames);
    if (result < 0) {
        const QString failure =
            QStringLiteral("%1: %2").arg(QString::fromUtf8(device), QString::fromUtf8(alsa.error(result)));
        alsa.close(pcm);
        return failure;
    }
    // The device holds what it needs of ALSA's configuration: the parsed tree (some hundreds
    // of kilobytes) is read again should another device be opened.
    alsa.freeConfig();
    std::thread(play, pcm, rate, channels, periodFrames, qMax(bufferFrames, snd_pcm_uframes_t(periodFrames)), fill)
        .detach();
    started = true;
    return {};
}

} // namespace kewa::media::detail
