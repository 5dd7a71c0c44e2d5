#include "kewa/eye/RestScreen.h"

#include "RestColours.h"
#include "kewa/eye/ClockCorrection.h"
#include "kewa/eye/PasswordCheck.h"
#include "kewa/eye/RestRecords.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/store/Registry.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

// The user's ways to act during a rest: the password box and the music player.
namespace kewa::eye {
namespace {

const QColor kFuchsia(255, 0, 255);

void setTextColour(QLineEdit* edit, const QColor& colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

void RestScreen::revealPasswordBox()
{
    m_playerBar->hide();
    m_passwordBox->show(); // without taking the focus: the user clicks into it or tabs to it
}

void RestScreen::onTargetAreaDoubleClicked()
{
    revealPasswordBox();
}

void RestScreen::onPlayerBarExited()
{
    revealPasswordBox();
}

void RestScreen::handleKeyDown(int& key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers relevant = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F4 && relevant == Qt::AltModifier)
        key = 0;
    if (key == Qt::Key_Escape)
        revealPasswordBox();
}

void RestScreen::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    handleKeyDown(key, event->modifiers());
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void RestScreen::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

bool RestScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_targetArea && event->type() == QEvent::MouseButtonDblClick) {
        onTargetAreaDoubleClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void RestScreen::onPasswordEdited()
{
    setTextColour(m_passwordBox, kTeal);
    const PasswordVerdict verdict = checkPassword(m_settings.wasInterrupted, m_settings.restThenWork,
                                                  m_settings.minutesNumeral, m_passwordBox->text(), m_settings.exitPassword);
    switch (verdict.kind) {
    case PasswordVerdict::Kind::Refused:
        m_passwordBox->setReadOnly(true);
        setTextColour(m_passwordBox, kFuchsia);
        // Setting the same text again is no change, so the handler stops here.
        if (m_passwordBox->text() != verdict.refusal)
            m_passwordBox->setText(verdict.refusal);
        return;
    case PasswordVerdict::Kind::Matched:
        m_passwordBox->setEchoMode(QLineEdit::Password);
        exitWithPassword();
        return;
    case PasswordVerdict::Kind::NotMatched:
        m_passwordBox->setEchoMode(QLineEdit::Password);
        return;
    }
}

void RestScreen::exitWithPassword()
{
    if (m_ending)
        return;
    m_ending = true;
    m_tickTimer->stop();
    std::optional<QString> error;
    {
        store::Registry registry(m_services.storePath);
        error = writePasswordExitRecord(registry, correctedTime(m_services.clock.now(), m_settings.clockCorrection));
    }
    endProgram(error);
}

void RestScreen::onPlayerNotified()
{
    // Only a piece that played to its end starts again; a play cut short by a stop, a
    // skip or a pause (reported as aborted) stays as the user left it.
    const bool pieceEnded = m_player->notifyValue() == media::NotifyValue::Successful
                            && m_player->mode() == media::MediaMode::Stopped;
    if (m_elapsedSeconds < restSeconds() - 15 && pieceEnded) {
        m_player->rewind();
        m_player->setNotify(true);
        m_player->play(); // a failure leaves the music stopped, silently
    }
    m_player->setNotify(true);
}

void RestScreen::onPlayerBarClicked(media::MediaButton, bool&)
{
    // The user's own stop, pause or skip must not restart the loop.
    m_player->setNotify(false);
    m_playerBar->setAutoEnable(true);
}

} // namespace kewa::eye
