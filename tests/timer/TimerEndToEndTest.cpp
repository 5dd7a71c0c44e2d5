// The real resttimer and eye under a private Xvfb with a fast clock: the timer brings a
// rest at its time, files its record, and the usage page shows the run; one timer per
// user, whose lock file names it; `resttimer --quit` ends the timer of its own store; the
// timer carries no GUI toolkit; the floating warning (shown by restnotice) stays off the
// taskbar under a window manager.
#include "kewa/options/SettingsModel.h"
#include "kewa/options/UsageTexts.h"
#include "kewa/settings/DBusSettingsBroadcast.h"
#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"
#include "kewa/timer/InstanceLock.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace kewa::testing;

namespace {

// One minute of the timer's clock lasts this many real milliseconds.
constexpr int kMinuteMs = 200;

class TimerRun {
public:
    explicit TimerRun(bool windowManager = false)
    {
        if (windowManager)
            m_windowManager = std::make_unique<OpenboxSession>(m_server.display());
    }
    ~TimerRun()
    {
        for (QProcess* process : {&m_timer, &m_second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = m_server.environment();
        environment.insert(QStringLiteral("KEWA_STORE"), m_store.path());
        environment.insert(QStringLiteral("KEWA_HOME"), QStringLiteral(KEWA_INSTALL_FOLDER));
        environment.insert(QStringLiteral("KEWA_MINUTE_MS"), QString::number(kMinuteMs));
        environment.insert(QStringLiteral("KEWA_TICK_MS"), QStringLiteral("10"));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return environment;
    }

    bool start(QProcess& process)
    {
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
        return process.waitForStarted(10000);
    }

    XvfbServer m_server{QSize(1024, 768)};
    std::unique_ptr<OpenboxSession> m_windowManager;
    TempStore m_store;
    QTemporaryDir m_runtime;
    QProcess m_timer;
    QProcess m_second;
};

bool endAndWait(QProcess& process)
{
    ::kill(pid_t(process.processId()), SIGTERM);
    return process.waitForFinished(10000);
}

} // namespace

class TimerEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void bringsARestThatTheUsagePageShows();
    void aRestOutlivesTheTimerAndTheNextTimerFilesIt();
    void aSecondStartSaysItIsAlreadyRunning();
    void quitEndsTheTimerOfItsStoreOnly();
    void quitWithoutARunningTimerSaysSo();
    void theXServerGoingEndsItAsTheSessionsEnd_data();
    void theXServerGoingEndsItAsTheSessionsEnd();
    void carriesNoGuiToolkit();
    void floatingWarningStaysOnTopAndOffTheTaskbar_data();
    void floatingWarningStaysOnTopAndOffTheTaskbar();
    void withoutADisplayItSaysSoInOneLine();
    void onWaylandItSaysOnceThatInputCannotBeHeld();
};

void TimerEndToEndTest::bringsARestThatTheUsagePageShows()
{
    TimerRun run;
    run.m_store.write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 1); // every 30 minutes: 6 s here
        r.writeInteger(QStringLiteral("xxsj"), 3);
        r.writeInteger(QStringLiteral("bj"), 0);     // the quiet rest: the blue cover
        r.writeBool(QStringLiteral("fdxs"), false);
    });
    run.m_timer.setProcessChannelMode(QProcess::ForwardedChannels);
    QVERIFY(run.start(run.m_timer));

    // The rest comes by itself: the rest program's cover on the screen.
    QVERIFY2(waitForMappedWindow(run.m_server.display(), QStringLiteral("Form1"), 30000) != 0, "no rest came");
    // It runs to its end, and the timer files its record.
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.integer(QStringLiteral("chg")), 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("完整休息三分钟"), 10000);
    QCOMPARE(run.m_store.text(QStringLiteral("jl[2]")), QStringLiteral("开机"));
    QVERIFY(endAndWait(run.m_timer));
    QCOMPARE(run.m_timer.exitCode(), 0);
    QCOMPARE(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("关机"));

    // What the settings program's usage page makes of the store now.
    kewa::settings::DBusSettingsBroadcast broadcast;
    kewa::options::SettingsModel model(run.m_store.path(), broadcast);
    model.readStore();
    const kewa::options::UsageTexts texts = kewa::options::usageTexts(model.settings());
    QCOMPARE(model.settings().runs, 1);
    QVERIFY(!texts.firstUse);
    QCOMPARE(texts.runs.value_or(QString()), QStringLiteral("软件在1次运行中起到保护作用1次"));
    QVERIFY2(texts.lastRun.startsWith(QStringLiteral("软件上次运行于")) && texts.lastRun.size() > 7,
             qPrintable(texts.lastRun));
    QVERIFY(texts.statisticsHint.contains(QStringLiteral("您累计开机1次")));
}

void TimerEndToEndTest::aRestOutlivesTheTimerAndTheNextTimerFilesIt()
{
    TimerRun run;
    run.m_store.write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 1); // every 30 minutes: 6 s here
        r.writeInteger(QStringLiteral("xxsj"), 3);
        r.writeInteger(QStringLiteral("bj"), 0);
        r.writeBool(QStringLiteral("fdxs"), false);
    });
    // A rest of some seconds, so the timer can be ended in its middle.
    QProcessEnvironment environment = run.environment();
    environment.insert(QStringLiteral("KEWA_TICK_MS"), QStringLiteral("60"));
    for (QProcess* timer : {&run.m_timer, &run.m_second}) {
        timer->setProcessEnvironment(environment);
        timer->setProcessChannelMode(QProcess::ForwardedChannels);
    }
    run.m_timer.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
    const unsigned long cover = waitForMappedWindow(run.m_server.display(), QStringLiteral("Form1"), 30000);
    QVERIFY2(cover != 0, "no rest came");
    QTRY_VERIFY_WITH_TIMEOUT(run.m_store.flag(QStringLiteral("zduan")), 10000);

    // The session ends the timer in the middle of the rest.
    QVERIFY(endAndWait(run.m_timer));
    QCOMPARE(run.m_timer.exitCode(), 0);
    QCOMPARE(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("关机"));
    QCOMPARE(run.m_store.integer(QStringLiteral("chg")), 0);
    QVERIFY(isViewable(run.m_server.display(), cover));
    QCOMPARE(programsOnDisplay(QStringLiteral(KEWA_INSTALL_FOLDER "/eye"), run.m_server.display()).size(), 1);

    // The next timer finds the rest running, brings no other over it, and files its record.
    run.m_second.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
    QVERIFY(run.m_second.waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.integer(QStringLiteral("chg")), 1, 30000);
    QCOMPARE(run.m_store.integer(QStringLiteral("zhen")), 1);
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("完整休息三分钟"), 10000);
    QCOMPARE(run.m_store.text(QStringLiteral("jl[2]")), QStringLiteral("开机"));
    QCOMPARE(run.m_store.text(QStringLiteral("jl[3]")), QStringLiteral("关机"));
    QVERIFY(endAndWait(run.m_second));
}

void TimerEndToEndTest::aSecondStartSaysItIsAlreadyRunning()
{
    TimerRun run;
    QVERIFY(run.start(run.m_timer));
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);
    QVERIFY(run.start(run.m_second));
    QVERIFY(run.m_second.waitForFinished(10000));
    QCOMPARE(run.m_second.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(run.m_second.readAllStandardError()), QStringLiteral("resttimer: already running\n"));
    QCOMPARE(run.m_timer.state(), QProcess::Running);

    // The lock file names the timer that holds it.
    const kewa::timer::InstanceLock held(run.m_store.path());
    QVERIFY(!held.acquired());
    QFile lockFile(held.path());
    QVERIFY(lockFile.open(QIODevice::ReadOnly));
    QCOMPARE(lockFile.readAll(), QByteArray::number(run.m_timer.processId()) + '\n');
}

void TimerEndToEndTest::quitEndsTheTimerOfItsStoreOnly()
{
    TimerRun run;
    TempStore otherStore;
    QProcessEnvironment other = run.environment();
    other.insert(QStringLiteral("KEWA_STORE"), otherStore.path());
    run.m_second.setProcessEnvironment(other);
    run.m_second.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
    QVERIFY(run.start(run.m_timer));
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(otherStore.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);

    QProcess quit;
    quit.setProcessEnvironment(run.environment());
    quit.start(QStringLiteral(KEWA_TIMER_PROGRAM), {QStringLiteral("--quit")});
    QVERIFY(quit.waitForFinished(20000));
    QCOMPARE(QString::fromLocal8Bit(quit.readAllStandardError()), QString());
    QCOMPARE(quit.exitCode(), 0);
    // When --quit returns the timer has ended as it does at the session's end, and a new
    // timer can start at once.
    QVERIFY(run.m_timer.waitForFinished(5000));
    QCOMPARE(run.m_timer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.m_timer.exitCode(), 0);
    QCOMPARE(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("关机"));
    QVERIFY(run.start(run.m_timer));
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);
    QCOMPARE(run.m_timer.state(), QProcess::Running);

    // The timer of the other store was not asked.
    QCOMPARE(run.m_second.state(), QProcess::Running);
    QCOMPARE(otherStore.text(QStringLiteral("jl[1]")), QStringLiteral("开机"));
}

void TimerEndToEndTest::quitWithoutARunningTimerSaysSo()
{
    TimerRun run;
    QProcess quit;
    quit.setProcessEnvironment(run.environment());
    quit.start(QStringLiteral(KEWA_TIMER_PROGRAM), {QStringLiteral("--quit")});
    QVERIFY(quit.waitForFinished(20000));
    QCOMPARE(quit.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(quit.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("resttimer: ")) && error.count(u'\n') == 1, qPrintable(error));
}

void TimerEndToEndTest::theXServerGoingEndsItAsTheSessionsEnd_data()
{
    QTest::addColumn<int>("smartState");
    QTest::newRow("ordinary schedule") << 0;
    QTest::newRow("smart timing, idle time asked") << 1;
}

void TimerEndToEndTest::theXServerGoingEndsItAsTheSessionsEnd()
{
    QFETCH(int, smartState);
    TimerRun run;
    run.m_store.write([&](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("znzt"), smartState); });
    QVERIFY(run.start(run.m_timer));
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);
    QTest::qWait(1000); // some minutes of the timer's clock: the idle time has been asked
    run.m_server.stop();
    QVERIFY(run.m_timer.waitForFinished(10000));
    QCOMPARE(run.m_timer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.m_timer.exitCode(), 0);
    QCOMPARE(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("关机"));
    const QString error = QString::fromLocal8Bit(run.m_timer.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("resttimer: the X display has gone")), qPrintable(error));
}

void TimerEndToEndTest::carriesNoGuiToolkit()
{
    TimerRun run;
    QVERIFY(run.start(run.m_timer));
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);
    QFile maps(QStringLiteral("/proc/%1/maps").arg(run.m_timer.processId()));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    QVERIFY(mapped.contains("libQt6Core"));
    QVERIFY(!mapped.contains("libQt6Gui"));
    QVERIFY(!mapped.contains("libQt6Widgets"));
    QVERIFY(endAndWait(run.m_timer));
    QCOMPARE(run.m_timer.exitCode(), 0);
}

void TimerEndToEndTest::floatingWarningStaysOnTopAndOffTheTaskbar_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<bool>("floating"); // "fdxs"
    QTest::newRow("bare") << false << true;
    QTest::newRow("openbox") << true << true;
    // A notification that no service answers (the test's private bus has none) comes as the bar.
    QTest::newRow("notification without a service") << true << false;
}

void TimerEndToEndTest::floatingWarningStaysOnTopAndOffTheTaskbar()
{
    QFETCH(bool, windowManager);
    QFETCH(bool, floating);
    TimerRun run(windowManager);
    run.m_store.write([&](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("jiange"), 6); // the warning comes at 84 minutes: 17 s here
        r.writeInteger(QStringLiteral("tssj"), 6);
        r.writeBool(QStringLiteral("fdxs"), floating);
    });
    QVERIFY(run.start(run.m_timer));
    // The timer starts restnotice, which shows the bar.
    const unsigned long bar = waitForMappedWindow(run.m_server.display(), QStringLiteral("restnotice"), 40000);
    QVERIFY2(bar != 0, "no warning bar");
    const QStringList state = atomListProperty(run.m_server.display(), bar, QStringLiteral("_NET_WM_STATE"));
    QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")), qPrintable(state.join(u' ')));
    if (windowManager)
        QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE")), qPrintable(state.join(u' ')));
    const std::optional<QRect> place = windowGeometry(run.m_server.display(), bar);
    QVERIFY(place && place->top() < 100 && place->width() < 1024);
    QVERIFY(!saveScreenshot(run.m_server.display(), QStringLiteral("resttimer-warning-%1%2")
                                                        .arg(windowManager ? "openbox" : "bare",
                                                             floating ? "" : "-unanswered-notification"))
                 .isEmpty());
}

void TimerEndToEndTest::withoutADisplayItSaysSoInOneLine()
{
    TimerRun run;
    QProcessEnvironment environment = run.environment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.m_timer.setProcessEnvironment(environment);
    run.m_timer.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
    QVERIFY(run.m_timer.waitForFinished(10000));
    QCOMPARE(run.m_timer.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(run.m_timer.readAllStandardError());
    QVERIFY2(error.startsWith(QStringLiteral("resttimer: ")) && error.count(u'\n') == 1, qPrintable(error));
}

void TimerEndToEndTest::onWaylandItSaysOnceThatInputCannotBeHeld()
{
    TimerRun run;
    QProcessEnvironment environment = run.environment();
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("kewa-test-no-such-display"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    run.m_timer.setProcessEnvironment(environment);
    run.m_timer.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
    // It runs on X11 all the same (XWayland on a real Wayland desktop).
    QTRY_COMPARE_WITH_TIMEOUT(run.m_store.text(QStringLiteral("jl[1]")), QStringLiteral("开机"), 10000);
    QVERIFY(endAndWait(run.m_timer));
    QCOMPARE(run.m_timer.exitCode(), 0);
    const QString error = QString::fromLocal8Bit(run.m_timer.readAllStandardError());
    // One line; the line itself names Wayland twice ("XWayland").
    QVERIFY2(error.count(QStringLiteral("this Wayland desktop")) == 1, qPrintable(error));
}

QTEST_GUILESS_MAIN(TimerEndToEndTest)
#include "TimerEndToEndTest.moc"
