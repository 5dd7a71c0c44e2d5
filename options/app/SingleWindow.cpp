#include "SingleWindow.h"

#include "kewa/store/StoreKey.h"

#include <QDBusMessage>
#include <QWidget>

namespace kewa::options {
namespace {

const QString kPath = QStringLiteral("/org/kewa/Options");
const QString kInterface = QStringLiteral("org.kewa.Options");
constexpr int kAnswerMs = 10000;

} // namespace

SingleWindow::SingleWindow(const QString& storePath, QDBusConnection bus)
    : m_bus(std::move(bus)), m_name(kInterface + QStringLiteral(".store_") + store::storeKey(storePath))
{
    if (!m_bus.isConnected())
        return;
    // The object before the name: whoever sees the name can call it at once.
    if (!m_bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots))
        return;
    m_first = m_bus.registerService(m_name);
}

QString SingleWindow::raiseFirst()
{
    const QDBusMessage reply = m_bus.call(QDBusMessage::createMethodCall(m_name, kPath, kInterface, QStringLiteral("Raise")),
                                          QDBus::Block, kAnswerMs);
    return reply.type() == QDBusMessage::ReplyMessage ? QString() : reply.errorMessage();
}

void SingleWindow::Raise()
{
    if (!m_window)
        return; // still being built: it shows itself in front
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace kewa::options

#include "moc_SingleWindow.cpp"
