// The settings program sets the clock through org.freedesktop.timedate1.SetTime on the
// system bus. Here the bus is a dbus-daemon of the test's own and the service a stand-in
// that records what it was asked and answers as told; the machine's clock is never set.
#include "kewa/platform/TimedateClockSetter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A bus of the test's own, with nothing on it that can be started on demand.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the bus configuration");
        file.write(QStringLiteral("<busconfig><type>custom</type><listen>unix:dir=%1</listen>"
                                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
                                  "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>")
                       .arg(m_folder.path())
                       .toUtf8());
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForReadyRead(10000))
            throw std::runtime_error("dbus-daemon did not start");
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }

    // Named after the bus too: Qt hands out an existing connection of the same name.
    QDBusConnection connect(const QString& name) const
    {
        return QDBusConnection::connectToBus(m_address, name + m_address);
    }

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
};

struct SetTimeCall {
    qlonglong usec;
    bool relative;
    bool interactive;
};

// Stands in for systemd's time service. It lives on a thread of its own: the setter waits
// for the answer on the test's thread.
class FakeTimedate : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")

public:
    explicit FakeTimedate(QString refusal) : m_refusal(std::move(refusal)) {}

    std::optional<SetTimeCall> lastCall() const
    {
        QMutexLocker lock(&m_mutex);
        return m_call;
    }

public slots:
    Q_SCRIPTABLE void SetTime(qlonglong usec, bool relative, bool interactive)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_call = SetTimeCall{usec, relative, interactive};
        }
        if (!m_refusal.isEmpty())
            sendErrorReply(m_refusal, QStringLiteral("refused by the test"));
    }

private:
    QString m_refusal;
    mutable QMutex m_mutex;
    std::optional<SetTimeCall> m_call;
};

struct Answer {
    const char* name;
    const char* refusal; // empty: the service sets the clock
    bool set;
};

class ServiceOnPrivateBus : public ::testing::Test {
protected:
    ~ServiceOnPrivateBus() override
    {
        m_thread.quit();
        m_thread.wait();
    }

    // The stand-in service on the private bus, answering as the row says.
    FakeTimedate& offerService(const QString& refusal)
    {
        m_service = std::make_unique<FakeTimedate>(refusal);
        m_service->moveToThread(&m_thread);
        m_thread.start();
        QDBusConnection serviceSide = m_bus.connect(QStringLiteral("timedated"));
        EXPECT_TRUE(serviceSide.registerObject(QStringLiteral("/org/freedesktop/timedate1"), m_service.get(),
                                               QDBusConnection::ExportScriptableSlots));
        EXPECT_TRUE(serviceSide.registerService(QStringLiteral("org.freedesktop.timedate1")));
        return *m_service;
    }

    PrivateBus m_bus;
    QThread m_thread;
    std::unique_ptr<FakeTimedate> m_service;
};

class TimedateClockSetterTest : public ServiceOnPrivateBus, public ::testing::WithParamInterface<Answer> {};

TEST_P(TimedateClockSetterTest, AsksTheServiceToMoveTheClockByTheDifference)
{
    FakeTimedate& service = offerService(QString::fromLatin1(GetParam().refusal));
    kewa::platform::TimedateClockSetter setter(m_bus.connect(QStringLiteral("options")));
    const QDateTime anHourAhead = QDateTime::currentDateTimeUtc().addSecs(3600);

    EXPECT_EQ(setter.setUtc(anHourAhead), GetParam().set);
    const std::optional<SetTimeCall> call = service.lastCall();
    ASSERT_TRUE(call);
    // Relative, so time spent in polkit's dialog does not leave the clock behind; and
    // interactive, so polkit may ask the user.
    EXPECT_TRUE(call->relative);
    EXPECT_TRUE(call->interactive);
    EXPECT_NEAR(double(call->usec), 3600e6, 5e6);
}

INSTANTIATE_TEST_SUITE_P(Answers, TimedateClockSetterTest,
                         ::testing::Values(Answer{"Set", "", true},
                                           Answer{"AutomaticSyncOn", "org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
                                                  false},
                                           Answer{"PolkitSaysNo", "org.freedesktop.DBus.Error.AccessDenied", false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(TimedateClockSetterWithoutService, SaysTheClockWasNotSet)
{
    PrivateBus bus;
    kewa::platform::TimedateClockSetter setter(bus.connect(QStringLiteral("options")));
    EXPECT_FALSE(setter.setUtc(QDateTime::currentDateTimeUtc().addSecs(60)));
}

TEST(TimedateClockSetterWithoutBus, SaysTheClockWasNotSet)
{
    kewa::platform::TimedateClockSetter setter(
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/kewa-no-bus"), QStringLiteral("none")));
    EXPECT_FALSE(setter.setUtc(QDateTime::currentDateTimeUtc().addSecs(60)));
}

TEST_F(ServiceOnPrivateBus, AnInvalidTimeIsNotSent)
{
    FakeTimedate& service = offerService(QString());
    kewa::platform::TimedateClockSetter setter(m_bus.connect(QStringLiteral("options")));
    EXPECT_FALSE(setter.setUtc(QDateTime()));
    EXPECT_FALSE(service.lastCall());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "TimedateClockSetterTest.moc"
