// The tray icon as a panel sees it, on a private session bus (run under dbus-run-session):
// a StatusNotifierWatcher of the test's own takes the icon, reads its tooltip and picture,
// and clicks the entries of its menu. What the entries start goes to the process double,
// except the rest program, which is a small script in the install folder. Also the text
// of the work log box that the menu's entry brings up.
#include "TimerFixture.h"
#include "WorkLogBoxText.h"

#include "kewa/timer/DesktopNotification.h"
#include "kewa/timer/NoticeProgram.h"
#include "kewa/timer/TimerTexts.h"
#include "kewa/timer/TrayPresence.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kewa::timer;
using namespace kewa::timer::testing;

namespace {

// The watcher name is taken on the panel's own connection. Items register with it, and the panel
// reads the item and menu interfaces.
const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// The panel's side: a watcher the icons announce themselves to, on a connection of its own.
class PanelWatcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")

public:
    // A separately named connection makes the panel a bus client of its own. The tray's calls to
    // the watcher and the panel's calls to the item then cross the bus like those of two programs.
    PanelWatcher() : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("panel"))) {}
    // Dropping the name and the path lets the next test's watcher register them again in the same
    // dbus-run-session.
    ~PanelWatcher() override
    {
        bus.unregisterService(kWatcher);
        bus.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
    }
    // The object is exported before the name is taken, so once the name appears the path can
    // already answer. The result is false if either step fails.
    bool appear()
    {
        return bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), this, QDBusConnection::ExportScriptableSlots)
               && bus.registerService(kWatcher);
    }

    // Calls the item's service without blocking this thread (the item answers from it).
    QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments)
    {
        // The call goes to the first item that registered. With no item, the empty service makes
        // the call fail, and it comes back as an error reply.
        QDBusMessage message = QDBusMessage::createMethodCall(items.value(0), path, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = bus.asyncCall(message);
        // An unfinished call gives an error reply, which the callers' checks report.
        (void)QTest::qWaitFor([&] { return pending.isFinished(); }, 5000);
        // After a timeout this is the pending call's error reply and not an answer.
        return pending.reply();
    }
    // This uses Properties.Get with the item interface. Argument 0 of the reply is a QDBusVariant
    // that has to be unwrapped. An error reply has no arguments, so it yields an invalid QVariant.
    QVariant property(const QString& name)
    {
        const QDBusMessage reply = call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {kItemInterface, name});
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }
    // Struct-typed properties such as ToolTip and IconPixmap arrive as a QDBusArgument. qdbus_cast
    // demarshals that into T, which needs T's D-Bus stream operators.
    template <typename T>
    T structured(const QString& name)
    {
        return qdbus_cast<T>(property(name).value<QDBusArgument>());
    }

public slots:
    // The slot is exported only because it is Q_SCRIPTABLE and appear() uses
    // ExportScriptableSlots. Each call appends the service as sent, so a second registration adds
    // a second entry.
    Q_SCRIPTABLE void RegisterStatusNotifierItem(const QString& service) { items.append(service); }

public:
    QDBusConnection bus;
    QStringList items;
};

// A desktop's notification service, on a connection of its own.
class NotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // The service runs on a connection of its own, so the notification client reaches it over the
    // bus and not by a local shortcut.
    NotificationService()
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notifications")))
    {
    }
    ~NotificationService() override
    {
        bus.unregisterService(kService);
        bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    bool appear()
    {
        return bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                  QDBusConnection::ExportScriptableSlots)
               && bus.registerService(kService);
    }

public slots:
    // Only the body is kept. The returned id is the running count, so the first notification gets
    // 1 and each one gets a distinct, nonzero id.
    Q_SCRIPTABLE uint Notify(const QString&, uint, const QString&, const QString&, const QString& body,
                             const QStringList&, const QVariantMap&, int)
    {
        bodies.append(body);
        return uint(bodies.size());
    }

public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    QDBusConnection bus;
    QStringList bodies;
};

// A receiver for the item's signals.
class SignalCount : public QObject
{
    Q_OBJECT

public slots:
    // This slot is connected to the item's NewToolTip signal, and it counts how many times the
    // signal arrives.
    void count() { ++received; }

public:
    int received = 0;
};

// The user's and the system's data folders, with or without the installed icon, for as
// long as this lives.
class DataFolders {
public:
    // The variables' current values are saved first so that the destructor can put them back.
    explicit DataFolders(bool withIcon) : m_home(qgetenv("XDG_DATA_HOME")), m_dirs(qgetenv("XDG_DATA_DIRS"))
    {
        // A minimal SVG is placed at hicolor/scalable/apps/kewa.svg under the temporary share. An
        // icon lookup through XDG_DATA_DIRS can then find "kewa", and the tray offers it as
        // IconName.
        if (withIcon) {
            QDir(m_share.path()).mkpath(QStringLiteral("icons/hicolor/scalable/apps"));
            QFile icon(m_share.filePath(QStringLiteral("icons/hicolor/scalable/apps/kewa.svg")));
            icon.open(QIODevice::WriteOnly);
            icon.write("<svg xmlns=\"http://www.w3.org/2000/svg\"/>\n");
        }
        // XDG_DATA_HOME points at a "home" folder inside the temporary share that is never
        // created. The user's own data folders therefore cannot supply the icon.
        qputenv("XDG_DATA_HOME", m_share.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_DATA_DIRS", m_share.path().toLocal8Bit());
    }
    // The destructor body runs before m_share is destroyed, so the variables are restored while
    // the temporary folder still exists.
    ~DataFolders()
    {
        qputenv("XDG_DATA_HOME", m_home);
        qputenv("XDG_DATA_DIRS", m_dirs);
    }

private:
    // m_share is declared first, so it exists before the constructor body builds paths in it.
    QTemporaryDir m_share;
    QByteArray m_home;
    QByteArray m_dirs;
};

// Only the top-level entries are searched, and the first exact label match wins. A missing label
// gives -1, which the menu answers with an error.
int entryId(const DBusMenuLayoutItem& layout, const QString& label)
{
    for (const DBusMenuLayoutItem& child : layout.children) {
        if (child.properties.value(QStringLiteral("label")).toString() == label)
            return child.id;
    }
    return -1;
}

} // namespace

// The tooltip's first line is always the next rest. A Wayland notice, if there is one, follows on
// a second line.
TEST(TrayPresence, TheTooltipNamesTheNextRestAndTheWaylandNotice)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    NoticeProgram notices(f.processes, f.install.path());
    {
        TrayPresence plain(*f.timer, notices, QString(), QDBusConnection::sessionBus());
        EXPECT_EQ(plain.toolTip(), QStringLiteral("下次休息 09:00"));
    }
    // A list of missing protocols names them in the notice. std::nullopt stands for a Wayland
    // desktop that could not be reached, which gets its own wording.
    const QStringList missing{QStringLiteral("zwp_pointer_constraints_v1")};
    TrayPresence wayland(*f.timer, notices, waylandNotice(missing), QDBusConnection::sessionBus());
    EXPECT_EQ(wayland.toolTip(), QStringLiteral("下次休息 09:00\nWayland 桌面缺少 zwp_pointer_constraints_v1,"
                                                "休息时无法阻止其他程序的键盘和鼠标输入"));
    TrayPresence unreachable(*f.timer, notices, waylandNotice(std::nullopt), QDBusConnection::sessionBus());
    EXPECT_EQ(unreachable.toolTip(), QStringLiteral("下次休息 09:00\n无法连接 Wayland 桌面,休息时无法阻止其他程序的键盘和鼠标输入"));
}

TEST(TrayPresence, APanelShowsTheIconAndItsMenuStartsWhatItSays)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
    // The icon is installed here, so IconName should be "kewa".
    const DataFolders installed(true);
    // The watcher is up before the tray is built, so the item can register at once instead of
    // waiting for a watcher to appear.
    PanelWatcher panel;
    ASSERT_TRUE(panel.appear());
    TimerFixture f;
    f.writeRestProgram(5);
    ASSERT_TRUE(f.make().start());
    NoticeProgram notices(f.processes, f.install.path());
    TrayPresence tray(*f.timer, notices, QString(), QDBusConnection::sessionBus());

    // Both sides have to agree: the watcher has heard the registration and the tray considers
    // itself shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.items.isEmpty() && tray.isShown(); }, 5000));
    // The service name carries this process's pid, which is why the check builds the prefix from
    // getpid().
    EXPECT_TRUE(panel.items[0].startsWith(QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(::getpid())))
        << panel.items[0].toStdString();
    EXPECT_EQ(panel.property(QStringLiteral("Category")).toString(), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(panel.property(QStringLiteral("Id")).toString(), QStringLiteral("resttimer"));
    EXPECT_EQ(panel.property(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    EXPECT_EQ(panel.property(QStringLiteral("IconName")).toString(), QStringLiteral("kewa"));
    const DBusToolTip toolTip = panel.structured<DBusToolTip>(QStringLiteral("ToolTip"));
    EXPECT_EQ(toolTip.title, QStringLiteral("下次休息 09:00"));
    // The drawn eye: square pictures, four bytes a pixel, transparent corners, an opaque middle.
    const DBusImageList pictures = panel.structured<DBusImageList>(QStringLiteral("IconPixmap"));
    // IconPixmap is ARGB32 in network byte order, so byte 0 of each pixel is its alpha. For a 16
    // by 16 picture the middle pixel is (8 * 16 + 8) = 136, and its alpha byte is at 544.
    ASSERT_FALSE(pictures.isEmpty());
    for (const DBusImage& picture : pictures) {
        ASSERT_EQ(picture.pixels.size(), picture.width * picture.height * 4);
        EXPECT_EQ(picture.pixels[0], 0);
        EXPECT_EQ(uchar(picture.pixels[(picture.height / 2 * picture.width + picture.width / 2) * 4]), 255);
    }
    // The Menu property is the object path the panel needs for the dbusmenu calls below.
    const QString menuPath = panel.property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();
    ASSERT_FALSE(menuPath.isEmpty());

    // The menu as the panel draws it: four entries and a separator before quitting.
    const QDBusMessage layoutReply = panel.call(menuPath, kMenuInterface, QStringLiteral("GetLayout"),
                                                {0, -1, QStringList()});
    ASSERT_EQ(layoutReply.type(), QDBusMessage::ReplyMessage) << layoutReply.errorMessage().toStdString();
    const auto layout = qdbus_cast<DBusMenuLayoutItem>(layoutReply.arguments().value(1).value<QDBusArgument>());
    QStringList shown;
    // Separators are recorded as "-" so that the whole menu compares as one list.
    for (const DBusMenuLayoutItem& child : layout.children) {
        shown.append(child.properties.value(QStringLiteral("type")).toString() == QLatin1String("separator")
                         ? QStringLiteral("-")
                         : child.properties.value(QStringLiteral("label")).toString());
        // An entry without a "type" property is a plain entry, and each of these must be enabled.
        if (!child.properties.contains(QStringLiteral("type"))) {
            EXPECT_TRUE(child.properties.value(QStringLiteral("enabled")).toBool());
        }
    }
    EXPECT_EQ(shown, QStringList({"现在休息", "设置", "工作记录", "-", "退出"}));

    // The dbusmenu Event call takes the entry id, the event name, a data variant and a timestamp.
    // A label not found gives id -1, and the error reply fails the EXPECT.
    auto click = [&](const QString& label) {
        const QDBusMessage reply = panel.call(menuPath, kMenuInterface, QStringLiteral("Event"),
                                              {entryId(layout, label), QStringLiteral("clicked"),
                                               QVariant::fromValue(QDBusVariant(0)), 0u});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    };
    click(QStringLiteral("设置"));
    // The settings entry goes to the process double, which records the "options" program in the
    // install folder.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.processes.starts.size() == 1; }, 5000));
    EXPECT_EQ(f.processes.starts[0].program, f.install.filePath(QStringLiteral("options")));
    click(QStringLiteral("工作记录"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.processes.starts.size() == 2; }, 5000));
    // The work log entry starts "restnotice" with --worklog and does not use a program of its own.
    EXPECT_EQ(f.processes.starts[1].program, f.install.filePath(QStringLiteral("restnotice")));
    EXPECT_EQ(f.processes.starts[1].arguments, QStringList({"--worklog"}));

    // Rest now: the rest program runs, and the panel hears that the tooltip changed.
    SignalCount newToolTip;
    // The signal is connected on the panel's connection before the click, so a NewToolTip sent
    // during the rest cannot be missed.
    ASSERT_TRUE(panel.bus.connect(panel.items[0], QStringLiteral("/StatusNotifierItem"), kItemInterface,
                                  QStringLiteral("NewToolTip"), &newToolTip, SLOT(count())));
    click(QStringLiteral("现在休息"));
    // The rest program is the real script written by writeRestProgram, and "eye.started" in the
    // install folder shows that it ran.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(f.install.filePath(QStringLiteral("eye.started"))); }, 5000));
    EXPECT_TRUE(f.timer->state().restRunning);
    EXPECT_TRUE(QTest::qWaitFor([&] { return newToolTip.received > 0; }, 5000));
    // While the rest runs, the tooltip title changes from the next rest to the rest in progress.
    EXPECT_EQ(panel.structured<DBusToolTip>(QStringLiteral("ToolTip")).title, QStringLiteral("正在休息"));
    f.timer->finish();
}

TEST(TrayPresence, APanelThatComesLaterGetsTheIconToo)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
    // Without an installed icon the tray has no name to offer and has to send drawn pictures
    // instead.
    const DataFolders notInstalled(false);
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    NoticeProgram notices(f.processes, f.install.path());
    TrayPresence tray(*f.timer, notices, QString(), QDBusConnection::sessionBus());
    // No panel yet: the timer goes on without a tray.
    QTest::qWait(300);
    EXPECT_FALSE(tray.isShown());
    EXPECT_EQ(tray.toolTip(), QStringLiteral("下次休息 09:00"));

    PanelWatcher panel;
    // A watcher that appears later is noticed by the tray, which registers with it without being
    // rebuilt.
    ASSERT_TRUE(panel.appear());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.items.isEmpty() && tray.isShown(); }, 5000));
    EXPECT_EQ(panel.structured<DBusToolTip>(QStringLiteral("ToolTip")).title, QStringLiteral("下次休息 09:00"));
    // Not installed here: no icon name, the panel draws the picture.
    EXPECT_EQ(panel.property(QStringLiteral("IconName")).toString(), QString());
    EXPECT_FALSE(panel.structured<DBusImageList>(QStringLiteral("IconPixmap")).isEmpty());
}

TEST(TrayPresence, AMenuPropertyThatDoesNotExistIsAnsweredWithAnError)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
    const DataFolders installed(true);
    PanelWatcher panel;
    ASSERT_TRUE(panel.appear());
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    NoticeProgram notices(f.processes, f.install.path());
    TrayPresence tray(*f.timer, notices, QString(), QDBusConnection::sessionBus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.items.isEmpty() && tray.isShown(); }, 5000));
    const QString menuPath = panel.property(QStringLiteral("Menu")).value<QDBusObjectPath>().path();

    // A valid value is the expected answer, and an invalid one means the call must fail with
    // InvalidArgs.
    struct Case {
        int id;
        const char* name;
        QVariant value; // invalid: an error is the answer
    };
    // Id 1 is the first entry ("现在休息") and id 0 is the root, whose children are shown as a
    // submenu. Ids 99 and -1 name no entry, and the last case asks for a property that does not
    // exist.
    const Case cases[] = {
        {1, "label", QStringLiteral("现在休息")},
        {0, "children-display", QStringLiteral("submenu")},
        {99, "label", {}},
        {-1, "label", {}},
        {1, "no-such-property", {}},
    };
    for (const Case& c : cases) {
        // The id is traced so that a failure shows which case it came from.
        SCOPED_TRACE(c.id);
        const QDBusMessage reply = panel.call(menuPath, kMenuInterface, QStringLiteral("GetProperty"),
                                              {c.id, QString::fromLatin1(c.name)});
        if (c.value.isValid()) {
            ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
            EXPECT_EQ(reply.arguments().value(0).value<QDBusVariant>().variant(), c.value);
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"))
                << reply.errorMessage().toStdString();
        }
    }
}

// No notification service is on the bus at first, so the warning has to fall back to the bar
// within the answer time. The wait allows twice kAnswerMs.
TEST(DesktopNotification, AWarningNoServiceAnswersFallsBackToTheBar)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
    DesktopNotification notification;
    QStringList onBar;
    const auto showBar = [&](const QString& text) { onBar.append(text); };

    notification.notify(QStringLiteral("两分钟后休息"), showBar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !onBar.isEmpty(); }, 2 * DesktopNotification::kAnswerMs));
    EXPECT_EQ(onBar, QStringList{QStringLiteral("两分钟后休息")});

    // With a service on the desktop the warning is its, and the bar stays away.
    NotificationService service;
    ASSERT_TRUE(service.appear());
    notification.notify(QStringLiteral("一分钟后休息"), showBar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !service.bodies.isEmpty(); }, 5000));
    // The extra 200 ms give a late fallback the chance to show. onBar still holding one entry
    // proves that the second warning stayed off the bar.
    QTest::qWait(200);
    EXPECT_EQ(service.bodies, QStringList{QStringLiteral("一分钟后休息")});
    EXPECT_EQ(onBar.size(), 1);
}

TEST(TrayPresence, TheWorkLogBoxShowsTenLinesTheNewestLast)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    // The text is read from the store path alone, and it always has ten lines.
    const QStringList lines = workLogBoxText(f.store.path()).split(u'\n');
    ASSERT_EQ(lines.size(), 10);
    // Only the boot entry is logged, so the rows before it are padding of six spaces.
    EXPECT_EQ(lines[8], QStringLiteral("      "));
    // The stored "08:00|开机" is shown with six spaces in place of the bar, on the last line because
    // it is the newest.
    EXPECT_EQ(lines[9], QStringLiteral("26-03-02 08:00      开机"));
}

#include "PresenceTest.moc"
