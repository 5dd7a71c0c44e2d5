// The real rest program with a real screen hack on a private Xvfb: the hack shows above
// the rest screen at its ticks, goes on a pointer motion while the pointer stays
// confined, never runs twice at once, and is gone when the rest is over, however it ends.
#include "EyeRun.h"

#include "kewa/testing/XvfbTools.h"

#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <set>

using namespace kewa::testing;

namespace {

// Draws with X alone (no GL), as the virtual server needs.
const QString kHack = QStringLiteral("/usr/libexec/xscreensaver/deco");
const QRect kRestScreen(180, 120, 651, 501); // at 1024 wide

void setUpSaverRest(EyeRun& run)
{
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 4);
        r.writeInteger(QStringLiteral("xxsj"), 3);
        r.writeString(QStringLiteral("pmbh"), kHack);
    });
}

QList<qint64> hacks(const EyeRun& run)
{
    return programsOnDisplay(kHack, run.display());
}

// The share of the rectangle where the two pictures differ.
double shareChanged(const QImage& before, const QImage& after, const QRect& area)
{
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return double(changed) / (area.width() * area.height());
}

// Waits for the saver's window and its hack; returns the window.
unsigned long waitForSaver(const EyeRun& run)
{
    const unsigned long saver = waitForMappedWindow(run.display(), QStringLiteral("ScreenSaver"), 30000);
    if (saver == 0 || !QTest::qWaitFor([&] { return hacks(run).size() == 1; }, 10000))
        return 0;
    return saver;
}

} // namespace

class ScreenSaverEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void hackShowsAboveTheRestAndGoesOnPointerMotion();
    void terminatedWhileTheHackRunsLeavesNone();
    void passwordExitLeavesNoHack();
};

void ScreenSaverEndToEndTest::init()
{
    if (!QFileInfo(kHack).isExecutable())
        QSKIP("the screen hacks are not installed (scripts/setup.sh installs them)");
}

void ScreenSaverEndToEndTest::hackShowsAboveTheRestAndGoesOnPointerMotion()
{
    EyeRun run(QSize(1024, 768), 100);
    setUpSaverRest(run);
    QVERIFY(run.start());
    const unsigned long restScreen = waitForMappedWindow(run.display(), QStringLiteral("Form2"), 20000);
    QVERIFY2(restScreen != 0, "no rest screen");
    const QRect target = label2OnScreen(1024);
    QTRY_VERIFY_WITH_TIMEOUT(target.contains(run.movePointer(0, 0)), 10000);
    QCOMPARE(run.movePointer(0, 0), target.topLeft());
    QVERIFY(hacks(run).isEmpty()); // not before tick 17
    const QImage restShown = grabScreen(run.display());

    const unsigned long saver = waitForSaver(run);
    QVERIFY2(saver != 0, "no screen saver");
    QCOMPARE(windowGeometry(run.display(), saver), std::optional<QRect>(QRect(0, 0, 1024, 768)));
    const QList<unsigned long> stack = childWindows(run.display(), 0);
    QVERIFY(stack.indexOf(saver) > stack.indexOf(restScreen));
    // The hack's picture covers the rest screen.
    QTRY_VERIFY_WITH_TIMEOUT(shareChanged(restShown, grabScreen(run.display()), kRestScreen) > 0.5, 10000);
    QVERIFY(!saveScreenshot(run.display(), QStringLiteral("eye-screensaver-1024")).isEmpty());
    QVERIFY(!run.keyboardIsFree());

    // A motion ends it; the pointer stays confined to the target area all the while.
    const qint64 first = hacks(run).value(0);
    QCOMPARE(run.movePointer(1000, 700), target.bottomRight());
    QTRY_VERIFY_WITH_TIMEOUT(!isViewable(run.display(), saver), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!hacks(run).contains(first), 5000);
    QVERIFY(!run.keyboardIsFree());

    // It comes back at the next starts, one hack at a time, until the rest ends.
    std::set<qint64> seen{first};
    while (!run.process().waitForFinished(20)) {
        const QList<qint64> running = hacks(run);
        QVERIFY2(running.size() <= 1, "two hacks at once");
        seen.insert(running.begin(), running.end());
    }
    QVERIFY(hacks(run).isEmpty());
    QVERIFY(seen.size() > 2);
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("3"));
    QVERIFY(run.keyboardIsFree());
}

void ScreenSaverEndToEndTest::terminatedWhileTheHackRunsLeavesNone()
{
    EyeRun run(QSize(1024, 768), 100);
    setUpSaverRest(run);
    QVERIFY(run.start());
    QVERIFY2(waitForSaver(run) != 0, "no screen saver");
    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(10000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY(hacks(run).isEmpty());
    QVERIFY(run.keyboardIsFree());
    QCOMPARE(run.movePointer(0, 0), QPoint(0, 0));
}

void ScreenSaverEndToEndTest::passwordExitLeavesNoHack()
{
    // A slow tick: five seconds between starts leave time to type.
    EyeRun run(QSize(1024, 768), 500);
    setUpSaverRest(run);
    QVERIFY(run.start());
    const unsigned long saver = waitForSaver(run);
    QVERIFY2(saver != 0, "no screen saver");
    const QRect target = label2OnScreen(1024);
    const QString display = run.display();
    xdotool(display, {QStringLiteral("mousemove"), QString::number(target.left() + 8),
                      QString::number(target.top() + 8)});
    QTRY_VERIFY_WITH_TIMEOUT(!isViewable(display, saver), 5000);

    xdotool(display, {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                      QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    // Without the player the box lies alone at its place; its blank start is cream.
    const QPoint box(180 + 4 + 256 + 8, 120 + 23 + 386 + 10);
    QTRY_COMPARE_WITH_TIMEOUT(grabScreen(display).pixelColor(box), QColor(255, 251, 240), 5000);
    xdotool(display, {QStringLiteral("mousemove"), QString::number(box.x()), QString::number(box.y())});
    xdotool(display, {QStringLiteral("click"), QStringLiteral("1")});
    xdotool(display, {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    xdotool(display, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("580742")});

    QVERIFY2(run.process().waitForFinished(5000), "the rest did not end at the password");
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("2"));
    QVERIFY(hacks(run).isEmpty());
}

QTEST_GUILESS_MAIN(ScreenSaverEndToEndTest)
#include "ScreenSaverEndToEndTest.moc"
