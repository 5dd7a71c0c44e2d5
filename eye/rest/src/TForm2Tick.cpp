#include "kewa/eye/TForm2.h"

#include "kewa/eye/ClockCorrection.h"
#include "kewa/eye/RestRecords.h"
#include "kewa/eye/RestSchedule.h"
#include "kewa/eye/RestTexts.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/store/Registry.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace kewa::eye {

void TForm2::Timer1Timer()
{
    if (m_ending)
        return;
    const int k = ++ElapsedSeconds;
    if (!restRunsItsCourse(N())) {
        // Such a rest would never reach its unblocking or its end: let the user go.
        m_ending = true;
        Timer1->stop();
        EndProgram(std::nullopt);
        return;
    }
    const TickPlan plan = planTick(k, N(), m_settings.DisplayMode);

    if (plan.confinePointer)
        m_services.pointer.confine(Label2ScreenRect());
    else
        m_services.pointer.release();

    if (plan.showPlayer)
        MediaPlayer1->show();
    if (plan.startMusic && !StartMusic())
        return; // the error was shown; this tick does nothing more
    if (plan.stopMusic) {
        m_player->stop();
        MediaPlayer1->hide();
    }

    if (plan.unblockKeyboard)
        m_services.keyboard.unblock();
    ShowMotto(int(plan.motto));
    for (int i = 0; i < plan.beeps; ++i)
        m_services.beeper.beep();
    if (plan.startScreenSaver) {
        // Its outcome is not looked at: a failed start is simply tried again later.
        m_services.processes.startDetached(m_settings.ScreenSaverPath, {QStringLiteral("-root")});
    }
    if (plan.clearMessage)
        Label3->clear();

    if (CompletedTicks == endingCompletedTicks(N())) {
        EndCompleteRest();
        return;
    }
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    ++CompletedTicks;
}

bool TForm2::StartMusic()
{
    // The end of the piece is reported, so the music can be looped.
    if (!m_player->open() || (m_player->setNotify(true), !m_player->play())) {
        m_services.dialogs.showMessage(m_player->errorText());
        return false;
    }
    MediaPlayer1->setEnabledButtons(media::MediaButton::Pause | media::MediaButton::Stop | media::MediaButton::Next
                                    | media::MediaButton::Prev);
    return true;
}

void TForm2::ShowMotto(int motto)
{
    switch (Motto(motto)) {
    case Motto::None: break;
    case Motto::Designed: SetMotto(texts::designedMotto()); break;
    case Motto::Health: SetMotto(texts::kMottoHealth); break;
    case Motto::Calm: SetMotto(texts::mottoCalm(m_settings.MinutesNumeral)); break;
    case Motto::Study: SetMotto(texts::kMottoStudy); break;
    case Motto::Science: SetMotto(texts::kMottoScience); break;
    }
}

void TForm2::EndCompleteRest()
{
    m_ending = true;
    Timer1->stop();
    std::optional<QString> error;
    {
        store::Registry registry(m_services.storePath);
        error = writeCompletionRecord(registry, m_settings,
                                      correctedTime(m_services.clock.now(), m_settings.ClockCorrection));
    }
    EndProgram(error);
}

void TForm2::EndProgram(const std::optional<QString>& storeError)
{
    // Free the user first, so the error box (if any) can be answered as usual.
    m_services.keyboard.unblock();
    m_services.pointer.release();
    if (storeError)
        m_services.dialogs.showMessage(*storeError);
    if (m_services.endProgram)
        m_services.endProgram();
}

} // namespace kewa::eye
