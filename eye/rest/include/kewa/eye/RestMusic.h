#pragma once
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kewa::eye {

// The rest screen's music player: the sound device with its bar of buttons
// (Play, Pause, Stop, Next, Prev), as the rest screen drives it.
class RestMusic {
public:
    enum class Button { Play, Pause, Stop, Next, Prev };

    virtual ~RestMusic() = default;

    // The button bar; the rest screen places and shows it.
    virtual QWidget* bar() = 0;
    // The file the next open uses; nothing is opened yet.
    virtual void setFileName(const QString& path) = 0;
    // Opens the device on the file (its type follows the extension) and plays it from
    // the beginning; the media layer's error text when that fails.
    virtual std::optional<QString> openAndPlay() = 0;
    // Replays from the beginning; a failure leaves the music stopped, silently.
    virtual void rewindAndPlay() = 0;
    virtual void stop() = 0;
    virtual bool isStopped() const = 0;
    // Whether the command now running reports its end through onNotify.
    virtual void setNotify(bool notify) = 0;
    virtual void setButtonsEnabled(Button button, bool enabled) = 0;
    // Buttons follow the device's state (playing: Play off, Pause and Stop on, ...).
    virtual void setAutoEnable(bool autoEnable) = 0;

    // Reported on the user-interface thread.
    std::function<void()> onNotify;
    // A button was pressed; its action runs afterwards unless doDefault is cleared.
    std::function<void(Button button, bool& doDefault)> onClick;
};

std::unique_ptr<RestMusic> makeRestMusic(QWidget* parent);

} // namespace kewa::eye
