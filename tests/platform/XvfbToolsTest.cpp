/*
 * Checks the Xvfb helper tools against a live X server whose display the suite is given. It covers
 * finding a mapped window by title or class and reading its geometry, grabbing and saving
 * screenshots, timing out on absent windows, and running a second server alongside. It also covers
 * moving the pointer with xdotool, and an openbox session that manages windows until it is
 * destroyed. Each slot uses m_display, so that server must outlive the test object.
 */
#include "Suites.h"

#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <QWidget>

using namespace kewa::testing;

class XvfbToolsTest : public QObject
{
    Q_OBJECT

public:
    explicit XvfbToolsTest(const QString& display) : m_display(display) {}

private slots:
    void findsShowsAndPlacesOurWindow();
    void screenshotGoesToTheArtifactsFolder();
    void absentWindowTimesOut();
    void serversRunSideBySideAndStop();
    void pointerPositionFollowsXdotool();
    void openboxManagesTheDisplayUntilStopped();

private:
    QString m_display;
};

void XvfbToolsTest::findsShowsAndPlacesOurWindow()
{
    // A frameless red 200x150 window at (100, 120) gives a known patch of colour and a geometry
    // that no decoration shifts.
    QWidget probe;
    probe.setWindowTitle(QStringLiteral("休息探针"));
    probe.setWindowFlags(Qt::FramelessWindowHint);
    probe.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0)"));
    probe.setAutoFillBackground(true);
    probe.setGeometry(100, 120, 200, 150);
    probe.show();

    const unsigned long window = waitForMappedWindow(m_display, QStringLiteral("休息探针"));
    QVERIFY(window != 0);
    QCOMPARE(windowGeometry(m_display, window), std::optional<QRect>(QRect(100, 120, 200, 150)));
    // Found by its class too (the program's name).
    QCOMPARE(waitForMappedWindow(m_display, QStringLiteral("platform_x11_tests"), 2000), window);

    // QTRY_ retries because the window can be mapped before its red background is painted; (150,
    // 200) lies inside it, since x 150 is within 100..299 and y 200 within 120..269.
    QTRY_COMPARE(grabScreen(m_display).pixelColor(150, 200), QColor(255, 0, 0));
    const QImage screen = grabScreen(m_display);
    QCOMPARE(screen.size(), QSize(1024, 768));
    // x 99 is one pixel left of the window, so it must match the untouched background at the
    // origin.
    QCOMPARE(screen.pixelColor(99, 200), screen.pixelColor(0, 0)); // background outside it
}

void XvfbToolsTest::screenshotGoesToTheArtifactsFolder()
{
    const QString path = saveScreenshot(m_display, QStringLiteral("platform-x11-screen"));
    QVERIFY(!path.isEmpty());
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("platform-x11-screen.png"));
    if (qEnvironmentVariableIsSet("KEWA_ARTIFACTS"))
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(qEnvironmentVariable("KEWA_ARTIFACTS")).absoluteFilePath());
    QCOMPARE(QImage(path).size(), QSize(1024, 768));
}

void XvfbToolsTest::absentWindowTimesOut()
{
    // A 200 ms timeout keeps the failing search short; 0 means no window was found.
    QCOMPARE(waitForMappedWindow(m_display, QStringLiteral("no such window"), 200), 0ul);
}

void XvfbToolsTest::serversRunSideBySideAndStop()
{
    QString display;
    {
        XvfbServer small(QSize(640, 480));
        display = small.display();
        QVERIFY(display != m_display);
        QCOMPARE(grabScreen(display).size(), QSize(640, 480));
        QCOMPARE(small.environment().value(QStringLiteral("DISPLAY")), display);
    }
    // Once small's destructor has run, its display no longer answers, so pointerPosition returns
    // no value.
    QVERIFY(!pointerPosition(display).has_value());
}

void XvfbToolsTest::pointerPositionFollowsXdotool()
{
    xdotool(m_display, {QStringLiteral("mousemove"), QStringLiteral("17"), QStringLiteral("23")});
    QTRY_COMPARE(pointerPosition(m_display), std::optional<QPoint>(QPoint(17, 23)));
    const QString shell = xdotool(m_display, {QStringLiteral("getmouselocation"), QStringLiteral("--shell")});
    QVERIFY2(shell.contains(QStringLiteral("X=17\nY=23\n")), qPrintable(shell));
}

void XvfbToolsTest::openboxManagesTheDisplayUntilStopped()
{
    // The display must start without a window manager, or the final check that openbox's end
    // unmanages it would prove nothing.
    QVERIFY(!OpenboxSession::isManaged(m_display));
    {
        const OpenboxSession openbox(m_display);
        QVERIFY(OpenboxSession::isManaged(m_display));
        QWidget probe(nullptr, Qt::Window | Qt::FramelessWindowHint);
        probe.setWindowTitle(QStringLiteral("管理探针"));
        probe.setGeometry(40, 50, 120, 90);
        probe.show();
        const unsigned long window = waitForMappedWindow(m_display, QStringLiteral("管理探针"));
        QVERIFY(window != 0);
        // Managed: openbox tells what the user may do with it, and leaves it where it asked to be.
        QTRY_VERIFY(atomListProperty(m_display, window, QStringLiteral("_NET_WM_ALLOWED_ACTIONS"))
                        .contains(QStringLiteral("_NET_WM_ACTION_MOVE")));
        QCOMPARE(windowGeometry(m_display, window), std::optional<QRect>(QRect(40, 50, 120, 90)));
    }
    QTRY_VERIFY(!OpenboxSession::isManaged(m_display));
}

std::unique_ptr<QObject> makeXvfbToolsTest(const QString& display)
{
    return std::make_unique<XvfbToolsTest>(display);
}

#include "XvfbToolsTest.moc"
