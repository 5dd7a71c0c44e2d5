/*
 * Runs the platform bell, screen-geometry and idle-time classes against the live X display named
 * at construction; makeBellAndScreenTest hands an instance to the suite runner. The bell is heard
 * through OtherClient, a separate connection that watches for XKB bell notices. Pointer motion
 * comes from xdotool, and monitor layouts come from setMonitors. The window-manager cases run
 * Openbox or twm only for a scope. All tests share one display, so the monitor test puts back a
 * single 1024 x 768 monitor before it ends.
 */
#include "Suites.h"

#include "kewa/platform/PrimaryScreenGeometry.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/platform/X11IdleTime.h"
#include "kewa/testing/DesktopProgram.h"
#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/XvfbTools.h"

#include <QGuiApplication>
#include <QScreen>

#include <QTest>

#include "OtherClient.h"

class BellAndScreenTest : public QObject
{
    Q_OBJECT

public:
    explicit BellAndScreenTest(const QString& display) : m_display(display) {}

private slots:
    void beepRingsTheDisplayBell();
    void screenSizeIsTheServerScreen();
    void idleTimeGrowsUntilInputComes();
    void primaryMonitorIsTheScreen();
    void coversBypassOnlyAManagerWithoutFullScreenState();

private:
    QString m_display;
};

void BellAndScreenTest::beepRingsTheDisplayBell()
{
    OtherClient listener(m_display);
    QVERIFY(listener.watchBell());
    // A 100 ms wait with no bell first shows nothing was pending, so the later wait can only be
    // answered by this beep.
    QVERIFY(!listener.waitForBell(100));
    kewa::platform::X11Beeper().beep();
    QVERIFY(listener.waitForBell(5000));
}

void BellAndScreenTest::screenSizeIsTheServerScreen()
{
    // Expects the display to be a single 1024 x 768 screen.
    QCOMPARE(kewa::platform::PrimaryScreenGeometry().screenSize(), QSize(1024, 768));
}

void BellAndScreenTest::idleTimeGrowsUntilInputComes()
{
    kewa::platform::X11IdleTime idle;
    // Moving the pointer resets the server's idle counter, so fresh starts near zero.
    kewa::testing::xdotool(m_display, {QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("10")});
    const std::optional<qint64> fresh = idle.idleMilliseconds();
    QVERIFY(fresh.has_value());
    QTest::qWait(600);
    const std::optional<qint64> later = idle.idleMilliseconds();
    // After a 600 ms wait the counter must have grown by at least 400 ms; the gap allows for timer
    // coarseness. The message shows both readings, with -1 for a missing one.
    QVERIFY2(later && *later >= *fresh + 400, qPrintable(QStringLiteral("%1 -> %2").arg(*fresh).arg(later.value_or(-1))));
    kewa::testing::xdotool(m_display, {QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200")});
    // Fresh motion must bring the counter back below the earlier reading.
    QTRY_VERIFY(idle.idleMilliseconds().value_or(-1) < *later);
}

void BellAndScreenTest::primaryMonitorIsTheScreen()
{
    // Two monitors side by side, the right one primary: its size and place, not the server's.
    kewa::testing::setMonitors(m_display, {QRect(0, 0, 400, 768), QRect(400, 0, 624, 768)}, 1);
    // Waits until Qt reports the right-hand monitor as primary, so the geometry object below is
    // built only after the new layout is in place.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), QRect(400, 0, 624, 768), 5000);
    const kewa::platform::PrimaryScreenGeometry screen;
    QCOMPARE(screen.screenSize(), QSize(624, 768));
    QCOMPARE(screen.screenOrigin(), QPoint(400, 0));
    // Restores one full-size monitor so later tests see 1024 x 768 again.
    kewa::testing::setMonitors(m_display, {QRect(0, 0, 1024, 768)}, 0);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::screens().size(), 1, 5000);
}

void BellAndScreenTest::coversBypassOnlyAManagerWithoutFullScreenState()
{
    const kewa::platform::PrimaryScreenGeometry screen;
    QVERIFY(screen.coversBypassWindowManager()); // no manager at all
    {
        const kewa::testing::OpenboxSession openbox(m_display);
        // Under Openbox, a manager with full-screen support, the cover must not bypass it.
        QVERIFY(!screen.coversBypassWindowManager());
    }
    // Gone: its announcement may stay on the root, naming a window that no longer exists.
    QVERIFY(screen.coversBypassWindowManager());
    // Copied so the lambda captures a QString by value and does not depend on this object.
    const QString display = m_display;
    const kewa::testing::DesktopProgram twm(display, QStringLiteral("twm"), {},
                                            [display] { return kewa::testing::windowManagerRuns(display); });
    QVERIFY(screen.coversBypassWindowManager());
}

std::unique_ptr<QObject> makeBellAndScreenTest(const QString& display)
{
    return std::make_unique<BellAndScreenTest>(display);
}

#include "BellAndScreenTest.moc"
