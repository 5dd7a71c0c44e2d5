#pragma once
#include "kewa/media/MediaTypes.h"

#include <QPointer>
#include <QWidget>

namespace kewa::media {

class MediaPlayer;

// The visible button bar of a media player: Play, Pause, Stop, Next and Prev side by side
// (141 x 30 by default). A press of an enabled button first emits clicked(button, doDefault);
// a handler may set doDefault to false, else the button's command runs on the player
// (Pause on a paused player resumes it). With autoEnable the enabled buttons follow the
// player's mode; without it they stay as setEnabledButtons left them.
//
// The bar takes the keyboard focus as one control (Left/Right pick a button, Space or Enter
// presses it); exited() is emitted when the focus moves on to another control of the window.
class MediaPlayerBar : public QWidget {
    Q_OBJECT

public:
    explicit MediaPlayerBar(QWidget* parent = nullptr);

    void setPlayer(MediaPlayer* player);
    MediaPlayer* player() const { return m_player; }

    void setVisibleButtons(MediaButtons buttons);
    MediaButtons visibleButtons() const { return m_visible; }
    void setEnabledButtons(MediaButtons buttons);
    MediaButtons enabledButtons() const { return m_enabled; }
    void setAutoEnable(bool on);
    bool autoEnable() const { return m_autoEnable; }

    // Where a visible button lies; empty for a hidden one.
    QRect buttonRect(MediaButton button) const;
    MediaButton focusedButton() const { return m_focused; }

    // Presses the button as the user would; nothing happens when it is disabled or hidden.
    void click(MediaButton button);

    QSize sizeHint() const override { return {141, 30}; }

signals:
    // Connect directly: the handler's answer in doDefault is read right after the emit.
    void clicked(kewa::media::MediaButton button, bool& doDefault);
    void exited();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QList<MediaButton> shownButtons() const;
    MediaButton buttonAt(QPoint position, bool* found) const;
    void runDefault(MediaButton button);
    void followMode();

    QPointer<MediaPlayer> m_player;
    QMetaObject::Connection m_modeConnection;
    MediaButtons m_visible;
    MediaButtons m_enabled;
    bool m_autoEnable = true;
    MediaButton m_focused = MediaButton::Play;
    MediaButton m_pressed = MediaButton::Play;
    bool m_pressing = false;
    bool m_pressInside = false;
};

} // namespace kewa::media
