// The desktop's idle time over the session bus (GNOME's idle monitor, the freedesktop
// screen saver), and the choice of the first source that answers: against services that
// this test puts on a private session bus (run under dbus-run-session).
#include "kewa/platform/DBusIdleTime.h"
#include "kewa/platform/FirstAnsweringIdleTime.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

using kewa::platform::DBusIdleTime;
using kewa::platform::FirstAnsweringIdleTime;

namespace {

// A desktop service's idle method, answering a fixed number.
class IdleService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kewa.test.Idle")

public:
    explicit IdleService(qulonglong answer) : m_answer(answer) {}

public slots:
    qulonglong GetIdletime() { return m_answer; }
    uint GetSessionIdleTime() { return uint(m_answer); }

private:
    qulonglong m_answer;
};

// The service on a bus connection and a thread of its own, so a blocking call from the
// test's thread is answered.
class RunningService {
public:
    RunningService(const DBusIdleTime::Method& method, qulonglong answer)
        : m_name(method.service)
    {
        m_thread.start();
        m_service = std::make_unique<IdleService>(answer);
        m_service->moveToThread(&m_thread);
        QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, m_name);
        // Exported under the method's interface name, as the desktop does.
        bus.registerObject(method.path, method.interface, m_service.get(), QDBusConnection::ExportAllSlots);
        m_registered = bus.registerService(m_name);
    }

    ~RunningService()
    {
        QDBusConnection::disconnectFromBus(m_name);
        // The service goes with its thread stopped: nothing of it runs any more.
        m_thread.quit();
        m_thread.wait();
    }

    bool registered() const { return m_registered; }

private:
    QString m_name;
    QThread m_thread;
    std::unique_ptr<IdleService> m_service;
    bool m_registered = false;
};

bool busThere()
{
    return QDBusConnection::sessionBus().isConnected();
}

TEST(DBusIdleTime, ReadsEachDesktopsMethod)
{
    ASSERT_TRUE(busThere()) << "no session bus: run under dbus-run-session";
    for (const DBusIdleTime::Method& method : {DBusIdleTime::mutterIdleMonitor(), DBusIdleTime::freedesktopScreenSaver()}) {
        RunningService service(method, 123456);
        ASSERT_TRUE(service.registered()) << method.service.toStdString();
        EXPECT_EQ(DBusIdleTime(method).idleMilliseconds(), std::optional<qint64>(123456)) << method.service.toStdString();
    }
}

TEST(DBusIdleTime, AMissingServiceIsUnknown)
{
    ASSERT_TRUE(busThere()) << "no session bus: run under dbus-run-session";
    EXPECT_EQ(DBusIdleTime(DBusIdleTime::mutterIdleMonitor()).idleMilliseconds(), std::nullopt);
}

std::unique_ptr<FirstAnsweringIdleTime> desktopChain()
{
    std::vector<std::unique_ptr<kewa::platform::IdleTime>> sources;
    sources.push_back(std::make_unique<DBusIdleTime>(DBusIdleTime::mutterIdleMonitor()));
    sources.push_back(std::make_unique<DBusIdleTime>(DBusIdleTime::freedesktopScreenSaver()));
    return std::make_unique<FirstAnsweringIdleTime>(std::move(sources));
}

TEST(FirstAnsweringIdleTime, TheFirstThatAnswersIsAskedAndKept)
{
    ASSERT_TRUE(busThere()) << "no session bus: run under dbus-run-session";
    const auto chain = desktopChain();
    EXPECT_EQ(chain->idleMilliseconds(), std::nullopt); // nobody there yet
    EXPECT_EQ(chain->answering(), nullptr);
    {
        RunningService screenSaver(DBusIdleTime::freedesktopScreenSaver(), 2000);
        EXPECT_EQ(chain->idleMilliseconds(), std::optional<qint64>(2000));
        // Kept, though the preferred one comes up later.
        RunningService monitor(DBusIdleTime::mutterIdleMonitor(), 5000);
        EXPECT_EQ(chain->idleMilliseconds(), std::optional<qint64>(2000));
    }
    const auto fresh = desktopChain();
    RunningService screenSaver(DBusIdleTime::freedesktopScreenSaver(), 2000);
    RunningService monitor(DBusIdleTime::mutterIdleMonitor(), 5000);
    EXPECT_EQ(fresh->idleMilliseconds(), std::optional<qint64>(5000)); // the preferred one first
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "DesktopIdleTimeTest.moc"
