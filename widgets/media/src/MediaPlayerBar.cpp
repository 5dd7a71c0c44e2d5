/*
 * Shows the visible media buttons as one row of equal-width pushbuttons, in the order of
 * kAllMediaButtons, each drawn with the style's bevel and a glyph. Mouse presses and the keys
 * Space, Return and Enter lead to click(), which emits clicked() and then, unless doDefault was
 * cleared, sends the matching command to the attached player. With auto-enable on, the enabled set
 * follows the player's mode through its modeChanged signal. Arrow keys move a focus mark that
 * wraps around the shown buttons.
 */
#include "kewa/media/MediaPlayerBar.h"

#include "MediaButtonGlyphs.h"
#include "kewa/media/MediaPlayer.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace kewa::media {

MediaPlayerBar::MediaPlayerBar(QWidget* parent) : QWidget(parent)
{
    // Every button starts visible and enabled.
    for (MediaButton b : kAllMediaButtons)
        m_visible |= b;
    m_enabled = m_visible;
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
}

void MediaPlayerBar::setPlayer(MediaPlayer* player)
{
    // Drops the old player's connection, so its mode changes no longer steer this bar.
    disconnect(m_modeConnection);
    m_player = player;
    if (player != nullptr)
        m_modeConnection = connect(player, &MediaPlayer::modeChanged, this, &MediaPlayerBar::followMode);
    // Brings the enabled set in line with the new player at once.
    followMode();
}

void MediaPlayerBar::setVisibleButtons(MediaButtons buttons)
{
    m_visible = buttons;
    update();
}

void MediaPlayerBar::setEnabledButtons(MediaButtons buttons)
{
    m_enabled = buttons;
    update();
}

void MediaPlayerBar::setAutoEnable(bool on)
{
    m_autoEnable = on;
    // Turning auto-enable off leaves the current enabled set as it is.
    followMode();
}

QList<MediaButton> MediaPlayerBar::shownButtons() const
{
    QList<MediaButton> shown;
    for (MediaButton b : kAllMediaButtons)
        if (m_visible.testFlag(b))
            shown.append(b);
    return shown;
}

QRect MediaPlayerBar::buttonRect(MediaButton button) const
{
    const QList<MediaButton> shown = shownButtons();
    const qsizetype index = shown.indexOf(button);
    if (index < 0)
        return {};
    const int count = int(shown.size());
    // Integer division spreads the remainder over the buttons: width 100 with 3 buttons gives
    // edges 0, 33, 66, 100 and widths 33, 33, 34.
    const int left = int(index) * width() / count;
    const int right = int(index + 1) * width() / count;
    return QRect(left, 0, right - left, height());
}

MediaButton MediaPlayerBar::buttonAt(QPoint position, bool* found) const
{
    // Play is only a placeholder when nothing is hit; callers must check found.
    for (MediaButton b : shownButtons()) {
        if (buttonRect(b).contains(position)) {
            *found = true;
            return b;
        }
    }
    *found = false;
    return MediaButton::Play;
}

void MediaPlayerBar::click(MediaButton button)
{
    // A click needs the button shown, enabled in the set, and the widget enabled.
    if (!m_visible.testFlag(button) || !m_enabled.testFlag(button) || !isEnabled())
        return;
    bool doDefault = true;
    emit clicked(button, doDefault);
    // runDefault() runs only if doDefault is still true once the signal has returned.
    if (doDefault)
        runDefault(button);
}

void MediaPlayerBar::runDefault(MediaButton button)
{
    if (m_player == nullptr)
        return;
    switch (button) {
    case MediaButton::Play:
        m_player->play();
        break;
    case MediaButton::Pause:
        // The Pause button toggles: from Paused it resumes.
        if (m_player->mode() == MediaMode::Paused)
            m_player->play();
        else
            m_player->pause();
        break;
    case MediaButton::Stop:
        m_player->stop();
        break;
    case MediaButton::Next:
        m_player->next();
        break;
    case MediaButton::Prev:
        m_player->previous();
        break;
    }
}

void MediaPlayerBar::followMode()
{
    // With no player the mode counts as NotReady, which enables no buttons.
    if (m_autoEnable)
        setEnabledButtons(buttonsForMode(m_player ? m_player->mode() : MediaMode::NotReady));
}

void MediaPlayerBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (MediaButton b : shownButtons()) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = buttonRect(b);
        const bool enabled = isEnabled() && m_enabled.testFlag(b);
        option.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        // A pressed button looks sunken only while the pointer is still over it.
        option.state |= (m_pressing && m_pressInside && m_pressed == b) ? QStyle::State_Sunken : QStyle::State_Raised;
        if (hasFocus() && m_focused == b)
            option.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        detail::drawMediaGlyph(painter, b, option.rect.adjusted(1, 1, -1, -1), enabled);
        if (hasFocus() && m_focused == b) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = option.rect.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
}

void MediaPlayerBar::mousePressEvent(QMouseEvent* event)
{
    bool found = false;
    const MediaButton b = buttonAt(event->position().toPoint(), &found);
    // A press on a button that is not in the enabled set is ignored, and focus stays where it was.
    if (event->button() != Qt::LeftButton || !found || !m_enabled.testFlag(b))
        return;
    m_pressed = b;
    m_focused = b;
    m_pressing = true;
    m_pressInside = true;
    update();
}

void MediaPlayerBar::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressing)
        return;
    // Only a change of inside/outside needs a repaint.
    const bool inside = buttonRect(m_pressed).contains(event->position().toPoint());
    if (inside != m_pressInside) {
        m_pressInside = inside;
        update();
    }
}

void MediaPlayerBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressing || event->button() != Qt::LeftButton)
        return;
    m_pressing = false;
    update();
    // Releasing outside the pressed button cancels the click.
    if (buttonRect(m_pressed).contains(event->position().toPoint()))
        click(m_pressed);
}

void MediaPlayerBar::keyPressEvent(QKeyEvent* event)
{
    const QList<MediaButton> shown = shownButtons();
    const qsizetype index = shown.indexOf(m_focused);
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!shown.isEmpty())
            m_focused = shown.at((index <= 0 ? shown.size() : index) - 1);
        update();
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!shown.isEmpty())
            m_focused = shown.at((index + 1) % shown.size());
        update();
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click(m_focused);
        break;
    default:
        QWidget::keyPressEvent(event); // Esc and the rest go on to the window
    }
}

void MediaPlayerBar::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // A press in progress is dropped, so its later release does nothing.
    m_pressing = false;
    // Focus leaving with the window (another application, a popup) is not leaving the bar.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit exited();
}

} // namespace kewa::media

#include "kewa/media/moc_MediaPlayerBar.cpp"
