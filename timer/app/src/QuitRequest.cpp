/*
 * Lets `resttimer --quit` stop the running timer over the session bus. The running timer exports
 * QuitService at a fixed path and claims a name derived from its store path; askTimerToQuit checks
 * that name, calls Quit, then polls until the name is gone, which happens when the timer's process
 * ends. Both sides build the name with timerBusName, so they meet only for the same store.
 */
#include "kewa/timer/QuitRequest.h"

#include "kewa/store/StoreKey.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>

#include <cstdio>

namespace kewa::timer {
namespace {

const QString kPath = QStringLiteral("/org/kewa/ResidentTimer");
const QString kInterface = QStringLiteral("org.kewa.ResidentTimer");
constexpr int kAnswerMs = 5000;
constexpr int kEndMs = 10000;

void say(const QString& text)
{
    std::fprintf(stderr, "resttimer: %s\n", qPrintable(text));
}

} // namespace

QString timerBusName(const QString& storePath)
{
    // A bus name's elements must not begin with a digit.
    return kInterface + QStringLiteral(".store_") + store::storeKey(storePath);
}

QuitService::QuitService(const QString& storePath, QDBusConnection bus, QObject* parent) : QObject(parent)
{
    if (!bus.isConnected())
        return;
    // The name is claimed only once the object is exported; m_offered false means --quit cannot
    // reach this timer.
    m_offered = bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)
                && bus.registerService(timerBusName(storePath));
}

void QuitService::Quit()
{
    // After the reply is on its way.
    QMetaObject::invokeMethod(this, &QuitService::quitRequested, Qt::QueuedConnection);
}

int askTimerToQuit(const QString& storePath, QDBusConnection bus)
{
    if (!bus.isConnected()) {
        say(QStringLiteral("no session bus: the timer cannot be reached"));
        return 1;
    }
    const QString name = timerBusName(storePath);
    QDBusConnectionInterface* names = bus.interface();
    if (!names->isServiceRegistered(name)) {
        say(QStringLiteral("no timer of the settings store %1 is running in this session").arg(storePath));
        return 1;
    }
    // Waits up to 5 s for the answer.
    const QDBusMessage reply =
        bus.call(QDBusMessage::createMethodCall(name, kPath, kInterface, QStringLiteral("Quit")), QDBus::Block, kAnswerMs);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        say(QStringLiteral("the timer did not take the request: %1").arg(reply.errorMessage()));
        return 1;
    }
    // Its name goes when it has ended: a timer started right after finds the store free.
    const QDeadlineTimer deadline(kEndMs);
    // Polls every 20 ms for up to 10 s, about 500 checks; only the name's going gives 0.
    while (names->isServiceRegistered(name)) {
        if (deadline.hasExpired()) {
            say(QStringLiteral("asked to quit, the timer is still running"));
            return 1;
        }
        QThread::msleep(20);
    }
    return 0;
}

} // namespace kewa::timer

#include "kewa/timer/moc_QuitRequest.cpp"
