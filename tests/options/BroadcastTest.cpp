// The settings-changed signal as another program on the session bus sees it. Runs
// under its own dbus-run-session (see CMakeLists.txt); NoBus runs without a bus.
#include "OptionsFixture.h"

#include "kewa/options/PasswordPage.h"
#include "kewa/settings/DBusSettingsBroadcast.h"
#include "kewa/widgets/SpinEdit.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

// Only settle() sends this signal and only onFence counts it. Because its member differs from
// kMember, a fence never reaches onChanged or the change count.
const QString kFence = QStringLiteral("Fence");

// A second connection to the bus, as the resident timer would have.
class Listener : public QObject {
    Q_OBJECT

public:
    // A named connection of its own, separate from QDBusConnection::sessionBus(), so signals sent
    // on the default connection reach it as from another bus client. The destructor disconnects by
    // the same name.
    Listener() : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("listener")))
    {
        // The empty service matches the signal from any sender. The slot takes two ints, so the
        // signal is delivered here with its two integer arguments.
        m_bus.connect(QString(), settings::DBusSettingsBroadcast::kPath, settings::DBusSettingsBroadcast::kInterface,
                      settings::DBusSettingsBroadcast::kMember, this, SLOT(onChanged(int, int)));
        m_bus.connect(QString(), settings::DBusSettingsBroadcast::kPath, settings::DBusSettingsBroadcast::kInterface, kFence, this,
                      SLOT(onFence()));
        // This blocking call to the bus daemon is answered only after the daemon has dealt with
        // the match requests sent before it on this connection, so no signal sent after the
        // constructor is missed.
        m_bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.DBus")); // match rules are in
    }
    ~Listener() override { QDBusConnection::disconnectFromBus(QStringLiteral("listener")); }
    bool connected() const { return m_bus.isConnected(); }

    // Everything the program sent before the fence has arrived once the fence has:
    // the bus keeps one sender's messages in order.
    bool settle()
    {
        // The count is compared against its value at the call rather than against zero, so
        // settle() can be called any number of times in one test.
        const int before = m_fences;
        // The fence is sent on the default session connection, not the listener's own, so the bus
        // queues it behind whatever that connection sent before it.
        QDBusConnection::sessionBus().send(
            QDBusMessage::createSignal(settings::DBusSettingsBroadcast::kPath, settings::DBusSettingsBroadcast::kInterface, kFence));
        // qWaitFor spins the event loop, which lets queued signals reach the slots. It gives up
        // after 5000 ms and returns false, so a lost fence fails the calling ASSERT instead of
        // hanging.
        return QTest::qWaitFor([&] { return m_fences > before; }, 5000);
    }

    int changes = 0;
    // Holds one pair per signal, in arrival order.
    QList<QPair<int, int>> arguments;

public slots:
    void onChanged(int first, int second)
    {
        ++changes;
        arguments.append({first, second});
    }
    void onFence() { ++m_fences; }

private:
    QDBusConnection m_bus;
    int m_fences = 0;
};

struct OnTheBus : ::testing::Test {
    kewa::testing::TempStore store;
    kewa::testing::RecordingDialogs dialogs;
    PlatformDoubles platform;
    // Members are built in declaration order, so broadcast exists before model is given it, and
    // listener, built last, is destroyed first.
    settings::DBusSettingsBroadcast broadcast;
    SettingsModel model{store.path(), broadcast};
    Listener listener;

    void SetUp() override
    {
        // Without a bus the listener could not connect and every settle() would only time out, so
        // the bus is checked first.
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
        ASSERT_TRUE(listener.connected());
        // Confirms that a fence goes out and comes back before anything is counted, so a later
        // zero count means "nothing sent" and not "not subscribed".
        ASSERT_TRUE(listener.settle());
    }
};

TEST_F(OnTheBus, OneSignalPerSaveAndNoneWhileLoading)
{
    // These values make loading run handlers that save when run by the user. The zero count
    // checked after loading is what shows loading sends nothing.
    store.write([](store::Registry& r) {
        r.writeInteger(QStringLiteral("dsz"), 15);    // loading runs the set-minute handler
        r.writeInteger(QStringLiteral("xxsj"), 5);    // and the rest length handler
        r.writeBool(QStringLiteral("fdxs"), true);    // and the floating warning handler
        r.writeInteger(QStringLiteral("znzt"), 1);
    });
    SettingsWindow window(platform.services(model, dialogs));
    ASSERT_TRUE(model.isLoaded());
    ASSERT_TRUE(listener.settle());
    EXPECT_EQ(listener.changes, 0);

    window.findChild<QRadioButton*>(QStringLiteral("RadioButton4"))->click();
    ASSERT_TRUE(listener.settle());
    // Clicking RadioButton4 is one save, which sends one signal.
    EXPECT_EQ(listener.changes, 1);

    auto* minute = window.findChild<widgets::SpinEdit*>(QStringLiteral("SpinEdit1"));
    minute->selectAll();
    minute->insert(QStringLiteral("20")); // selects choice 8 and saves twice
    ASSERT_TRUE(listener.settle());
    // The two saves from the minute box take the count from 1 to 3.
    EXPECT_EQ(listener.changes, 3);

    // Typing into Edit6 and then clicking SpeedButton10 is one more save, so the count is 4. The
    // password page's kNewPasswordInForce message is the only dialog recorded.
    window.findChild<QLineEdit*>(QStringLiteral("Edit6"))->setText(QStringLiteral("580742"));
    window.findChild<QToolButton*>(QStringLiteral("SpeedButton10"))->click();
    ASSERT_TRUE(listener.settle());
    EXPECT_EQ(listener.changes, 4);
    EXPECT_EQ(dialogs.messages, QStringList{PasswordPage::kNewPasswordInForce});

    // Every signal carried two zero arguments, whatever was saved.
    for (const auto& [first, second] : listener.arguments) {
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 0);
    }
}

TEST_F(OnTheBus, AFailedSaveSendsNothing)
{
    model.readStore();
    // Without setLoaded the model saves nothing at all, as FailedLoading shows. Marking it loaded
    // makes the exception come from the save itself.
    model.setLoaded();
    model.settings().password = QStringLiteral("not a number");
    EXPECT_THROW(model.saveSettings(kPasswordChanged), store::StoreError);
    ASSERT_TRUE(listener.settle());
    // The save threw, so no signal may follow it. settle() makes sure a late one would have been
    // counted.
    EXPECT_EQ(listener.changes, 0);
}

TEST(NoBus, SavesAsUsualAndReportsNothing)
{
    // This case runs in a process without a session bus. The assertion stops it from passing
    // vacuously when a bus is present.
    ASSERT_FALSE(QDBusConnection::sessionBus().isConnected()) << "this case wants no session bus";
    OptionsFixture f; // records the broadcasts besides
    settings::DBusSettingsBroadcast broadcast;
    SettingsModel model(f.store.path(), broadcast);
    SettingsWindow window(f.platform.services(model, f.dialogs));
    // Saving must go on when there is no bus. The click writes jiange 2 and sets xgsz, and no
    // dialog reports the broadcast's lack of a bus.
    window.findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->click();
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(f.integer("jiange"), 2);
    EXPECT_TRUE(f.flag("xgsz"));
}

} // namespace
} // namespace kewa::options::testing

#include "BroadcastTest.moc"
