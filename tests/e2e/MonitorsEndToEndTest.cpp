// The real rest program on desktops beyond one bare screen: under openbox with a real
// panel, under a window manager that knows nothing of full-screen states, and on two and
// three monitors (RandR monitors of one Xvfb), including monitors plugged in and out
// during a rest. Every way of ending leaves every monitor as it was. The resident timer's
// warning bar and the maxim box show on the primary monitor as well.
#include "EyeRun.h"

#include "kewa/testing/DesktopProgram.h"
#include "kewa/testing/XvfbTools.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

using namespace kewa::testing;

namespace {

// The backdrop colours the tests look for: cream for the rest screen over the board (mode 3 in the
// tables below) and navy for the blue screen (modes 0 and 1).
const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);
const QColor kBlack(0, 0, 0);
// Three 1280 x 1024 monitors side by side on a 3840-wide screen; on a 1280 x 1024 screen kLeft is
// the whole screen.
const QRect kLeft(0, 0, 1280, 1024);
const QRect kMiddle(1280, 0, 1280, 1024);
const QRect kRight(2560, 0, 1280, 1024);

// Places in an area that no label of the board and no rest screen covers at 1280 x 1024.
QList<QPoint> backdropPoints(const QRect& area)
{
    // Three points sit near corners and one is inside; for kMiddle they are (1284, 4), (1284,
    // 1019), (2555, 1019) and (1380, 500). width - 5 is four pixels from the right edge, matching
    // the inset of 4 on the left.
    return {area.topLeft() + QPoint(4, 4), area.topLeft() + QPoint(4, area.height() - 5),
            area.topLeft() + QPoint(area.width() - 5, area.height() - 5), area.topLeft() + QPoint(100, 500)};
}

bool shows(const QString& display, const QRect& area, const QColor& colour)
{
    const QList<QPoint> points = backdropPoints(area);
    // Every point must match; one differing pixel gives false, so !shows means at least one point
    // differs.
    return std::all_of(points.begin(), points.end(), [&](QPoint p) { return pixelColour(display, p) == colour; });
}

bool showsEverywhere(const QString& display, const QList<QRect>& monitors, const QColor& colour)
{
    // An empty list of monitors gives true.
    return std::all_of(monitors.begin(), monitors.end(), [&](const QRect& m) { return shows(display, m, colour); });
}

std::unique_ptr<DesktopProgram> startPanel(const QString& display)
{
    // The panel counts as ready once a mapped window named tint2 turns up within a short wait of
    // 100.
    return std::make_unique<DesktopProgram>(display, QStringLiteral("tint2"), QStringList{}, [display] {
        return waitForMappedWindow(display, QStringLiteral("tint2"), 100) != 0;
    });
}

// Carried through the test's data table as an int and cast back with Ending(ending).
enum class Ending { ByItself, Password, Terminated };

// Double-clicks the target area, then types the default password into the box that shows.
void typePassword(const QString& display, const QPoint& origin)
{
    // The target lies on the primary monitor: with origin (1280, 0) it is QRect(1748, 583, 342,
    // 74), and the clicks land at (1756, 591).
    const QRect target = label2OnScreen(1280).translated(origin);
    xdotool(display, {QStringLiteral("mousemove"), QString::number(target.left() + 8), QString::number(target.top() + 8)});
    xdotool(display, {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                      QStringLiteral("80"), QStringLiteral("1")});
    // The box lies over the player bar; its blank start is cream once it is shown.
    const QPoint box = origin + QPoint(320 + 4 + 256 + 8, 200 + 23 + 391 + 10);
    // On timeout the macro records the failure and returns from this helper only, so the calling
    // test goes on to wait for the process.
    QTRY_COMPARE_WITH_TIMEOUT(pixelColour(display, box), kCream, 5000);
    xdotool(display, {QStringLiteral("mousemove"), QString::number(box.x()), QString::number(box.y())});
    xdotool(display, {QStringLiteral("click"), QStringLiteral("1")});
    // Clears whatever the box held, so only the typed digits are in it.
    xdotool(display, {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    xdotool(display, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("580742")});
}

} // namespace

class MonitorsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void panelIsCoveredByTheRest_data();
    void panelIsCoveredByTheRest();
    void managerWithoutFullScreenStateIsGoneRound();
    void everyMonitorShowsTheRestUntilItEnds_data();
    void everyMonitorShowsTheRestUntilItEnds();
    void monitorsPluggedInAndOutDuringARest();
    void noticesShowOnThePrimaryMonitor_data();
    void noticesShowOnThePrimaryMonitor();
};

void MonitorsEndToEndTest::panelIsCoveredByTheRest_data()
{
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QString>("backdrop"); // the full-screen window of the mode
    QTest::addColumn<QColor>("colour");
    QTest::newRow("rest screen over the board") << 3 << QStringLiteral("1122") << kCream;
    QTest::newRow("blue screen") << 0 << QStringLiteral("Form1") << kNavy;
}

void MonitorsEndToEndTest::panelIsCoveredByTheRest()
{
    QFETCH(int, displayMode);
    QFETCH(QString, backdrop);
    QFETCH(QColor, colour);
    // The openbox session is needed so that the panel and the full-screen state have a manager.
    EyeRun run(QSize(1280, 1024), 100, /*windowManager=*/true);
    const QString display = run.display();
    const auto panel = startPanel(display);
    const unsigned long panelWindow = waitForMappedWindow(display, QStringLiteral("tint2"));
    const std::optional<QRect> panelArea = windowGeometry(display, panelWindow);
    // The panel must be a strip under 200 high. Its centre is checked against the colour before
    // the start, so a later match shows the rest covering it.
    QVERIFY(panelArea && panelArea->height() > 0 && panelArea->height() < 200);
    const QPoint inPanel = panelArea->center();
    QVERIFY(pixelColour(display, inPanel) != colour);

    // The mode goes into the store before start(), because the program reads it when it starts.
    run.store().write([&](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), displayMode); });
    QVERIFY(run.start());
    const unsigned long rest = waitForMappedWindow(display, backdrop, 20000);
    QVERIFY2(rest != 0, "the rest did not show");
    // The rest window must take the whole screen, including the strip the panel holds.
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(display, rest), std::optional<QRect>(kLeft), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(pixelColour(display, inPanel) == colour, "the panel is in view", 5000);
    // Both ends of the panel's top row, two pixels in, must show the rest as well as its centre.
    for (const int x : {panelArea->left() + 2, panelArea->right() - 2})
        QCOMPARE(pixelColour(display, QPoint(x, panelArea->top() + 2)), colour);
    // The blue screen asks for the state once it is shown; the manager answers in its time.
    QTRY_VERIFY_WITH_TIMEOUT(
        atomListProperty(display, rest, QStringLiteral("_NET_WM_STATE")).contains(u"_NET_WM_STATE_FULLSCREEN"), 5000);
    // The rest must be stacked above the panel window, and the panel must still be running.
    QCOMPARE(isStackedAbove(display, rest, panelWindow), std::optional<bool>(true));
    QVERIFY(panel->isRunning());
    QVERIFY(!saveScreenshot(display, QStringLiteral("eye-over-panel-mode-%1").arg(displayMode)).isEmpty());

    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(10000));
    // After the program has gone, the panel's centre is visible again.
    QTRY_VERIFY(pixelColour(display, inPanel) != colour);
}

void MonitorsEndToEndTest::managerWithoutFullScreenStateIsGoneRound()
{
    // No openbox here; twm is started below as a DesktopProgram, which counts as ready once
    // windowManagerRuns reports a manager on the display.
    EyeRun run(QSize(1280, 1024), 100);
    const QString display = run.display();
    const DesktopProgram manager(display, QStringLiteral("twm"), {}, [display] { return windowManagerRuns(display); });
    run.store().write([](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 3); });
    QVERIFY(run.start());
    const unsigned long board = waitForMappedWindow(display, QStringLiteral("1122"), 20000);
    const unsigned long restScreen = waitForMappedWindow(display, QStringLiteral("Form2"), 20000);
    QVERIFY(board != 0 && restScreen != 0);
    // No title bar over the board, nothing of the desktop around it, the rest screen in front.
    QTRY_COMPARE_WITH_TIMEOUT(windowGeometry(display, board), std::optional<QRect>(kLeft), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(shows(display, kLeft, kCream), 5000);
    QCOMPARE(isStackedAbove(display, restScreen, board), std::optional<bool>(true));
    QVERIFY(manager.isRunning());
    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(10000));
}

void MonitorsEndToEndTest::everyMonitorShowsTheRestUntilItEnds_data()
{
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("primary");
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("windowManager");
    const QList<QRect> two{kLeft, kMiddle};
    const QList<QRect> three{kLeft, kMiddle, kRight};
    QTest::newRow("two, rest screen, ends by itself")
        << two << 0 << 3 << kCream << int(Ending::ByItself) << false;
    QTest::newRow("two, primary right, blue screen, openbox, ends by itself")
        << two << 1 << 0 << kNavy << int(Ending::ByItself) << true;
    QTest::newRow("three, primary in the middle, openbox, password")
        << three << 1 << 3 << kCream << int(Ending::Password) << true;
    QTest::newRow("three, primary right, terminated") << three << 2 << 3 << kCream << int(Ending::Terminated) << false;
    QTest::newRow("three, blue screen, openbox, terminated")
        << three << 0 << 1 << kNavy << int(Ending::Terminated) << true;
}

void MonitorsEndToEndTest::everyMonitorShowsTheRestUntilItEnds()
{
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, primary);
    QFETCH(int, displayMode);
    QFETCH(QColor, colour);
    QFETCH(int, ending);
    QFETCH(bool, windowManager);
    const auto how = Ending(ending);
    // Ending by itself: a whole rest at a fast tick; else one long enough to end it first.
    EyeRun run(QSize(3840, 1024), how == Ending::ByItself ? 40 : 250, windowManager);
    const QString display = run.display();
    // The monitors must be set before start() so the program sees them when it starts.
    run.divideScreen(monitors, primary);
    run.store().write([&](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), displayMode); });
    QVERIFY(run.start());

    QTRY_VERIFY2_WITH_TIMEOUT(showsEverywhere(display, monitors, colour), "a monitor shows the desktop", 20000);
    // The pointer cannot leave the target area on the primary monitor, whichever monitor it heads for.
    const QPoint origin = monitors.at(primary).topLeft();
    const QRect target = label2OnScreen(1280).translated(origin);
    // Waits until confinement starts, then checks that each corner of the screen pulls the pointer
    // to the nearest corner of the target. With the middle monitor as primary, (0, 0) gives (1748,
    // 583) and (3839, 1023) gives (2089, 656).
    QTRY_VERIFY_WITH_TIMEOUT(target.contains(run.movePointer(0, 0)), 10000);
    QCOMPARE(run.movePointer(0, 0), target.topLeft());
    QCOMPARE(run.movePointer(3839, 1023), target.bottomRight());
    // While the rest runs, its keyboard grab keeps this probe from taking the keyboard.
    QVERIFY(!run.keyboardIsFree());

    switch (how) {
    case Ending::ByItself: break;
    case Ending::Password: typePassword(display, origin); break;
    case Ending::Terminated: ::kill(pid_t(run.process().processId()), SIGTERM); break;
    }
    QVERIFY2(run.process().waitForFinished(30000), "the rest did not end");
    // A terminated rest exits with 128 + SIGTERM, that is 143 on Linux; the other two endings exit
    // with 0.
    QCOMPARE(run.process().exitCode(), how == Ending::Terminated ? 128 + SIGTERM : 0);
    QVERIFY(run.keyboardIsFree());
    // Once the program has ended, the pointer reaches the screen's last pixel unhindered.
    QCOMPARE(run.movePointer(3839, 1023), QPoint(3839, 1023));
    // Nothing of the rest is left on any monitor.
    for (const QRect& monitor : monitors)
        QTRY_VERIFY2(!shows(display, monitor, colour), "a monitor still shows the rest");
    // No window named ScreenCover may still be mapped; the short wait of 200 only confirms it is
    // absent.
    QVERIFY(waitForMappedWindow(display, QStringLiteral("ScreenCover"), 200) == 0);
}

void MonitorsEndToEndTest::monitorsPluggedInAndOutDuringARest()
{
    EyeRun run(QSize(3840, 1024), 250, /*windowManager=*/true);
    const QString display = run.display();
    // Only kLeft and kMiddle are monitors at first, so kRight, though part of the screen, must
    // stay uncovered.
    run.divideScreen({kLeft, kMiddle}, 0);
    run.store().write([](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 3); });
    QVERIFY(run.start());
    QTRY_VERIFY_WITH_TIMEOUT(showsEverywhere(display, {kLeft, kMiddle}, kCream), 20000);
    QVERIFY(!shows(display, kRight, kCream));

    // A monitor added during the rest must be covered within five seconds.
    addMonitor(display, QStringLiteral("N"), kRight);
    QTRY_VERIFY2_WITH_TIMEOUT(shows(display, kRight, kCream), "the monitor plugged in is not covered", 5000);
    // The check that follows expects the monitor named M1 to be kMiddle; once it is removed, that
    // area must no longer show the rest.
    removeMonitor(display, QStringLiteral("M1"));
    QTRY_VERIFY2_WITH_TIMEOUT(!shows(display, kMiddle, kCream), "the monitor unplugged is still covered", 5000);
    QVERIFY(shows(display, kLeft, kCream) && shows(display, kRight, kCream));

    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(10000));
    // Both remaining monitors must show the desktop again after the termination.
    QTRY_VERIFY(!shows(display, kLeft, kCream) && !shows(display, kRight, kCream));
}

void MonitorsEndToEndTest::noticesShowOnThePrimaryMonitor_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("warning bar") << QStringLiteral(KEWA_NOTICE_PROGRAM)
                                 << QStringList{QStringLiteral("--warning"), QStringLiteral("还有一分钟休息")};
    QTest::newRow("maxim box") << QStringLiteral(KEWA_MAXIM_PROGRAM) << QStringList{};
}

void MonitorsEndToEndTest::noticesShowOnThePrimaryMonitor()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    XvfbServer server(QSize(3840, 1024));
    const OpenboxSession windowManager(server.display());
    // The primary is index 1, kMiddle, so a notice centred on the whole screen would also land in
    // kMiddle only if it were small; the check below requires the whole window inside it.
    setMonitors(server.display(), {kLeft, kMiddle, kRight}, 1);
    QTemporaryDir home;
    // The programs get this temporary folder as KEWA_HOME, with one entry written into kewa.ini.
    QFile maxims(home.filePath(QStringLiteral("kewa.ini")));
    QVERIFY(maxims.open(QIODevice::WriteOnly));
    maxims.write("[d]\ndd=知足者常乐\n");
    maxims.close();

    QProcess process;
    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("KEWA_HOME"), home.path());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QVERIFY(process.waitForStarted(10000));
    const QString name = QFileInfo(program).fileName();
    // The window is looked up by the program's file name, for example the last part of
    // KEWA_MAXIM_PROGRAM.
    const unsigned long window = waitForMappedWindow(server.display(), name, 20000);
    QVERIFY2(window != 0, "nothing shown");
    const std::optional<QRect> area = windowGeometry(server.display(), window);
    QVERIFY(area && !area->isEmpty());
    // The whole window, not only its corner, must lie within the primary monitor.
    QVERIFY2(kMiddle.contains(*area), qPrintable(QStringLiteral("shown at %1,%2").arg(area->x()).arg(area->y())));
    process.kill();
    process.waitForFinished(5000);
}

// The tests need only a core application; windows come from the programs they start.
QTEST_GUILESS_MAIN(MonitorsEndToEndTest)
#include "MonitorsEndToEndTest.moc"
