#include "kewa/eye/RestScreen.h"

#include "kewa/eye/ClockCorrection.h"
#include "kewa/eye/RestRecords.h"
#include "kewa/eye/RestSchedule.h"
#include "kewa/eye/RestScreenSaver.h"
#include "kewa/eye/RestTexts.h"
#include "kewa/media/MediaPlayer.h"
#include "kewa/media/MediaPlayerBar.h"
#include "kewa/store/Registry.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace kewa::eye {

void RestScreen::onTick()
{
    if (m_ending)
        return;
    const int k = ++m_elapsedSeconds;
    if (!restRunsItsCourse(restSeconds())) {
        // Such a rest would never reach its unblocking or its end: let the user go.
        m_ending = true;
        m_tickTimer->stop();
        endProgram(std::nullopt);
        return;
    }
    const TickPlan plan = planTick(k, restSeconds(), m_settings.displayMode);

    if (plan.confinePointer)
        m_services.pointer.confine(targetAreaOnScreen());
    else
        m_services.pointer.release();

    if (plan.showPlayer)
        m_playerBar->show();
    if (plan.startMusic && !startMusic())
        return; // the error was shown; this tick does nothing more
    if (plan.stopMusic) {
        m_player->stop();
        m_playerBar->hide();
    }

    if (plan.unblockKeyboard)
        m_services.keyboard.unblock();
    showMotto(int(plan.motto));
    for (int i = 0; i < plan.beeps; ++i)
        m_services.beeper.beep();
    if (plan.startScreenSaver)
        m_screenSaver->start(m_settings.screenSaverPath); // a hack that cannot run is tried again later
    if (plan.clearMessage)
        m_notice->clear();

    if (m_completedTicks == endingCompletedTicks(restSeconds())) {
        endCompleteRest();
        return;
    }
    m_progress->setValue(m_progress->value() + 1);
    ++m_completedTicks;
}

bool RestScreen::startMusic()
{
    // The end of the piece is reported, so the music can be looped.
    if (!m_player->open() || (m_player->setNotify(true), !m_player->play())) {
        // Posted, not shown: the rest's clock must not stop while the box waits for OK.
        m_services.dialogs.postMessageWithin(m_player->errorText(), reachableBesideControls());
        return false;
    }
    m_playerBar->setEnabledButtons(media::MediaButton::Pause | media::MediaButton::Stop | media::MediaButton::Next
                                    | media::MediaButton::Prev);
    return true;
}

void RestScreen::showMotto(int motto)
{
    switch (Motto(motto)) {
    case Motto::None: break;
    case Motto::Designed: setMotto(texts::designedMotto()); break;
    case Motto::Health: setMotto(texts::kMottoHealth); break;
    case Motto::Calm: setMotto(texts::mottoCalm(m_settings.minutesNumeral)); break;
    case Motto::Study: setMotto(texts::kMottoStudy); break;
    case Motto::Science: setMotto(texts::kMottoScience); break;
    }
}

void RestScreen::endCompleteRest()
{
    m_ending = true;
    m_tickTimer->stop();
    std::optional<QString> error;
    {
        store::Registry registry(m_services.storePath);
        error = writeCompletionRecord(registry, m_settings,
                                      correctedTime(m_services.clock.now(), m_settings.clockCorrection));
    }
    endProgram(error);
}

void RestScreen::endScreenSaver()
{
    m_screenSaver->stopAndWait();
}

void RestScreen::endProgram(const std::optional<QString>& storeError)
{
    // Free the user first, so the error box (if any) can be answered as usual.
    m_screenSaver->stop();
    m_services.keyboard.unblock();
    m_services.pointer.release();
    if (storeError)
        m_services.dialogs.showMessage(*storeError);
    if (m_services.endProgram)
        m_services.endProgram();
}

} // namespace kewa::eye
