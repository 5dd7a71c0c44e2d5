#include "kewa/timer/TrayPresence.h"

#include "kewa/options/WorkLogText.h"
#include "kewa/platform/Dialogs.h"
#include "kewa/platform/ProcessStarter.h"
#include "kewa/store/Registry.h"
#include "kewa/timer/ResidentTimer.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

namespace kewa::timer {
namespace {

// An eye in teal, drawn, so no image file has to be found at run time.
QIcon eyeIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 128), 2.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(2, 8, 28, 16));
    painter.setBrush(QColor(0, 128, 128));
    painter.drawEllipse(QRectF(11, 11, 10, 10));
    return QIcon(pixmap);
}

} // namespace

TrayPresence::TrayPresence(ResidentTimer& timer, platform::ProcessStarter& processes, platform::Dialogs& dialogs,
                           QString storePath, QString installFolder, QString notice, QObject* parent)
    : QObject(parent)
    , m_timer(timer)
    , m_processes(processes)
    , m_dialogs(dialogs)
    , m_storePath(std::move(storePath))
    , m_installFolder(std::move(installFolder))
    , m_notice(std::move(notice))
{
    connect(&m_timer, &ResidentTimer::changed, this, &TrayPresence::update);
    m_menu = new QMenu;
    m_menu->addAction(QStringLiteral("现在休息"), &m_timer, &ResidentTimer::restNow);
    m_menu->addAction(QStringLiteral("设置"), this, [this] {
        m_processes.startDetached(QDir(m_installFolder).filePath(QStringLiteral("options")), {});
    });
    m_menu->addAction(QStringLiteral("工作记录"), this, &TrayPresence::showWorkLog);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("退出"), qApp, &QCoreApplication::quit);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon = new QSystemTrayIcon(eyeIcon(), this);
        m_icon->setContextMenu(m_menu);
        m_icon->show();
    }
    update();
}

TrayPresence::~TrayPresence()
{
    delete m_menu;
}

QString TrayPresence::toolTip() const
{
    return m_toolTip;
}

void TrayPresence::update()
{
    QString text = m_timer.tooltip();
    if (!m_notice.isEmpty())
        text += u'\n' + m_notice;
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    if (m_icon)
        m_icon->setToolTip(text);
}

void TrayPresence::showWorkLog()
{
    store::Registry registry(m_storePath);
    if (!registry.openKey())
        return;
    QString text;
    try {
        text = options::workLogText(options::readWorkLog(registry));
    } catch (const store::StoreError& error) {
        text = error.message();
    }
    registry.closeKey(); // not held while the user reads
    // The entries are joined by carriage returns; a message box breaks lines at line feeds.
    text.replace(u'\r', u'\n');
    m_dialogs.postMessage(text);
}

} // namespace kewa::timer
