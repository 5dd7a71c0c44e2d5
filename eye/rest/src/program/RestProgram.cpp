#include "kewa/eye/RestProgram.h"

#include "kewa/eye/RestLayout.h"
#include "kewa/eye/CoverWindow.h"
#include "kewa/eye/RestScreen.h"
#include "kewa/eye/MessageBoard.h"
#include "kewa/eye/OtherScreenCovers.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWindow>
#include <QTimer>

namespace kewa::eye {

RestProgram::RestProgram(ProgramServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    const auto endRest = [this] { end(); };
    RestServices& rest = m_services.rest;
    rest.endProgram = endRest;
    m_cover = std::make_unique<CoverWindow>(m_settings,
                                       CoverServices{m_services.owner, rest.dialogs, rest.screen, rest.storePath, endRest});
    m_restScreen = std::make_unique<RestScreen>(m_settings, rest);
    // The rest screen's set-up paints all three windows cream at the widths that have it.
    if (usesCreamColours(rest.screen.screenSize().width()))
        m_cover->setBackgroundColour(QColor(255, 251, 240));

    RestScreen* restScreen = m_restScreen.get();
    m_board = std::make_unique<MessageBoard>(m_settings, [restScreen] { return restScreen->elapsedSeconds(); },
                                       BoardServices{rest.clock, rest.uptime, m_services.random, rest.screen});
    m_otherScreens = std::make_unique<OtherScreenCovers>(rest.screen.coversBypassWindowManager());
    m_cover->setRestWindows(m_restScreen.get(), m_board.get(), m_otherScreens.get());
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        // A Wayland client cannot place its windows, and a compositor gives the focus to
        // the full-screen board: inside it the rest screen keeps its designed place, and the
        // pointer's hold has one surface whose coordinates are known.
        m_restScreen->embedIn(*m_board);
    } else {
        // A window manager keeps a full-screen window above the panels only while it or a
        // window of its own is focused: the rest screen belongs to the board.
        m_board->winId();
        m_restScreen->winId();
        m_restScreen->windowHandle()->setTransientParent(m_board->windowHandle());
    }

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &RestProgram::onCommitDataRequest);
        connect(app, &QCoreApplication::aboutToQuit, this, &RestProgram::releaseDesktop);
    }
}

RestProgram::~RestProgram()
{
    releaseDesktop();
}

void RestProgram::start()
{
    // The rest screen's timer goes first: a rest that cannot run ends at its first tick
    // before the cover's first tick has shown anything.
    m_restScreen->start();
    m_cover->start();
    m_cover->show();
}

void RestProgram::end()
{
    if (m_ended)
        return;
    m_ended = true;
    releaseDesktop();
    m_restScreen->endScreenSaver();
    m_restScreen->tickTimer()->stop();
    m_cover->tickTimer()->stop();
    m_board->tickTimer()->stop();
    m_otherScreens->hide();
    m_board->hide();
    m_restScreen->hide();
    m_cover->hide();
    emit ended();
}

QWidget* RestProgram::frontWindow() const
{
    if (m_restScreen && m_restScreen->isVisible())
        return m_restScreen.get();
    if (m_cover && m_cover->isVisible())
        return m_cover.get();
    return nullptr;
}

void RestProgram::releaseDesktop()
{
    m_services.rest.keyboard.unblock();
    m_services.rest.pointer.release();
}

void RestProgram::onCommitDataRequest(QSessionManager& manager)
{
    if (!m_cover->mayClose() && manager.allowsInteraction()) {
        manager.cancel();
        manager.release();
    }
}

} // namespace kewa::eye
