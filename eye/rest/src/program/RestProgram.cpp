#include "kewa/eye/RestProgram.h"

#include "kewa/eye/RestLayout.h"
#include "kewa/eye/TForm1.h"
#include "kewa/eye/TForm2.h"
#include "kewa/eye/TForm3.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QTimer>

namespace kewa::eye {

RestProgram::RestProgram(ProgramServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    const auto end = [this] { End(); };
    RestServices& rest = m_services.rest;
    rest.endProgram = end;
    m_cover = std::make_unique<TForm1>(m_settings,
                                       CoverServices{m_services.owner, rest.dialogs, rest.screen, rest.storePath, end});
    m_restScreen = std::make_unique<TForm2>(m_settings, rest);
    // The rest screen's set-up paints all three windows cream at the widths that have it.
    if (usesCreamColours(rest.screen.screenSize().width()))
        m_cover->SetBackgroundColour(QColor(255, 251, 240));

    TForm2* restScreen = m_restScreen.get();
    m_board = std::make_unique<TForm3>(m_settings, [restScreen] { return restScreen->ElapsedSeconds; },
                                       BoardServices{rest.clock, rest.uptime, m_services.random, rest.screen});
    m_cover->SetRestWindows(m_restScreen.get(), m_board.get());

    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &RestProgram::CommitDataRequest);
        connect(app, &QCoreApplication::aboutToQuit, this, &RestProgram::ReleaseDesktop);
    }
}

RestProgram::~RestProgram()
{
    ReleaseDesktop();
}

void RestProgram::Start()
{
    // The rest screen's timer goes first: a rest that cannot run ends at its first tick
    // before the cover's first tick has shown anything.
    m_restScreen->Start();
    m_cover->Start();
    m_cover->show();
}

void RestProgram::End()
{
    if (m_ended)
        return;
    m_ended = true;
    ReleaseDesktop();
    m_restScreen->Timer1->stop();
    m_cover->Timer1->stop();
    m_board->Timer1->stop();
    m_board->hide();
    m_restScreen->hide();
    m_cover->hide();
    emit ended();
}

QWidget* RestProgram::FrontWindow() const
{
    if (m_restScreen && m_restScreen->isVisible())
        return m_restScreen.get();
    if (m_cover && m_cover->isVisible())
        return m_cover.get();
    return nullptr;
}

void RestProgram::ReleaseDesktop()
{
    m_services.rest.keyboard.unblock();
    m_services.rest.pointer.release();
}

void RestProgram::CommitDataRequest(QSessionManager& manager)
{
    bool canClose = false;
    m_cover->FormCloseQuery(canClose);
    if (!canClose && manager.allowsInteraction()) {
        manager.cancel();
        manager.release();
    }
}

} // namespace kewa::eye
