#include "kewa/eye/TForm2.h"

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

const QColor kTeal(0, 128, 128);
const QColor kFuchsia(255, 0, 255);

void setTextColour(QLineEdit* edit, const QColor& colour)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, colour);
    edit->setPalette(palette);
}

} // namespace

void TForm2::RevealPasswordBox()
{
    MediaPlayer1->hide();
    Edit1->show(); // without taking the focus: the user clicks into it or tabs to it
}

void TForm2::Label2DblClick()
{
    RevealPasswordBox();
}

void TForm2::MediaPlayer1Exit()
{
    RevealPasswordBox();
}

void TForm2::FormKeyDown(int& Key, Qt::KeyboardModifiers Shift)
{
    const Qt::KeyboardModifiers relevant = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (Key == Qt::Key_F4 && relevant == Qt::AltModifier)
        Key = 0;
    if (Key == Qt::Key_Escape)
        RevealPasswordBox();
}

void TForm2::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    FormKeyDown(key, event->modifiers());
    if (key == 0)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label2 && event->type() == QEvent::MouseButtonDblClick) {
        Label2DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::Edit1Change()
{
    setTextColour(Edit1, kTeal);
    const PasswordVerdict verdict = checkPassword(m_settings.WasInterrupted, m_settings.RestThenWork,
                                                  m_settings.MinutesNumeral, Edit1->text(), m_settings.ExitPassword);
    switch (verdict.kind) {
    case PasswordVerdict::Kind::Refused:
        Edit1->setReadOnly(true);
        setTextColour(Edit1, kFuchsia);
        // Setting the same text again is no change, so the handler stops here.
        if (Edit1->text() != verdict.refusal)
            Edit1->setText(verdict.refusal);
        return;
    case PasswordVerdict::Kind::Matched:
        Edit1->setEchoMode(QLineEdit::Password);
        ExitWithPassword();
        return;
    case PasswordVerdict::Kind::NotMatched:
        Edit1->setEchoMode(QLineEdit::Password);
        return;
    }
}

void TForm2::ExitWithPassword()
{
    if (m_ending)
        return;
    m_ending = true;
    Timer1->stop();
    std::optional<QString> error;
    {
        store::Registry registry(m_services.storePath);
        error = writePasswordExitRecord(registry, correctedTime(m_services.clock.now(), m_settings.ClockCorrection));
    }
    EndProgram(error);
}

void TForm2::MediaPlayer1Notify()
{
    // Only a piece that played to its end starts again; a play cut short by a stop, a
    // skip or a pause (reported as aborted) stays as the user left it.
    const bool pieceEnded = m_player->notifyValue() == media::NotifyValue::Successful
                            && m_player->mode() == media::MediaMode::Stopped;
    if (ElapsedSeconds < N() - 15 && pieceEnded) {
        m_player->rewind();
        m_player->setNotify(true);
        m_player->play(); // a failure leaves the music stopped, silently
    }
    m_player->setNotify(true);
}

void TForm2::MediaPlayer1Click(media::MediaButton, bool&)
{
    // The user's own stop, pause or skip must not restart the loop.
    m_player->setNotify(false);
    MediaPlayer1->setAutoEnable(true);
}

} // namespace kewa::eye
