// The covers of the other screens on a real X server divided into monitors: one flat
// window per screen but the primary, following screens plugged in and out and a change of
// the primary, and nothing left once hidden.
#include "kewa/eye/FlatColourWindow.h"
#include "kewa/eye/OtherScreenCovers.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <stdexcept>

#include <X11/Xlib.h>

using kewa::eye::OtherScreenCovers;
using namespace kewa::testing;

namespace {

// The tests treat black as uncovered screen, because the server shows black where no window lies.
const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);
const QColor kBlack(0, 0, 0);
// Four places side by side on one 5120 x 1024 server screen.
const QRect kLeft(0, 0, 1280, 1024);
const QRect kMiddle(1280, 0, 1280, 1024);
const QRect kRight(2560, 0, 1280, 1024);
// Not among the starting monitors; tests use this area to plug in a fourth one.
const QRect kSpare(3840, 0, 1280, 1024);

// Read from the environment on every call, so it follows the DISPLAY that main's server setup
// leaves in place.
QString serverDisplay()
{
    return QString::fromLocal8Bit(qgetenv("DISPLAY"));
}

// What the server shows at the centre and near the corners of an area.
QList<QColor> colours(const QRect& area)
{
    QList<QColor> seen;
    // The corner samples are inset by 2 pixels. For kLeft the three points are 639,511 (the
    // centre), 2,2 and 1277,1021.
    for (const QPoint p : {area.center(), area.topLeft() + QPoint(2, 2), area.bottomRight() - QPoint(2, 2)})
        seen.append(pixelColour(serverDisplay(), p));
    return seen;
}

bool shows(const QRect& area, const QColor& colour)
{
    const QList<QColor> seen = colours(area);
    // True only when all three sampled points match the colour exactly.
    return std::all_of(seen.begin(), seen.end(), [&](const QColor& c) { return c == colour; });
}

// The mapped windows titled ScreenCover, wherever they lie.
int viewableCovers()
{
    // windowIsNamed needs an open connection, so one is made here. The other helpers take the
    // display name instead.
    Display* display = XOpenDisplay(serverDisplay().toLocal8Bit().constData());
    int count = 0;
    for (const unsigned long window : childWindows(serverDisplay(), 0)) {
        // Only windows that are both mapped and titled ScreenCover are counted, so covers that
        // still exist but are hidden do not count.
        if (isViewable(serverDisplay(), window) && windowIsNamed(display, window, QStringLiteral("ScreenCover")))
            ++count;
    }
    XCloseDisplay(display);
    return count;
}

} // namespace

// Runs against the Xvfb server started in main. init and cleanup restore three monitors and remove
// any extra monitor before each test.
class ScreenCoversTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void coversEveryScreenButThePrimary_data();
    void coversEveryScreenButThePrimary();
    void followsScreensPluggedInAndOut();
    void freesTheNewPrimary();
    void hiddenLeavesNothingAndCoversNoNewScreen();
};

void ScreenCoversTest::init()
{
    // Each test starts from three monitors, the middle one primary.
    setMonitors(serverDisplay(), {kLeft, kMiddle, kRight}, 1);
    // Waits up to 5 seconds for Qt to see the monitor layout the server now reports.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::screens().size(), 3, 5000);
    // The screen count can settle before the primary does, so the primary is awaited separately.
    QTRY_COMPARE(QGuiApplication::primaryScreen()->geometry(), kMiddle);
}

void ScreenCoversTest::cleanup()
{
    try {
        // A test that plugged in N leaves it behind. Removing it here keeps the next init from
        // starting with four monitors.
        removeMonitor(serverDisplay(), QStringLiteral("N"));
    } catch (const std::runtime_error&) {
        // not plugged in by this test
    }
}

void ScreenCoversTest::coversEveryScreenButThePrimary_data()
{
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<int>("primary");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("two, primary left") << QList<QRect>{kLeft, kMiddle} << 0 << kCream;
    QTest::newRow("three, primary in the middle") << QList<QRect>{kLeft, kMiddle, kRight} << 1 << kNavy;
    QTest::newRow("three, primary right") << QList<QRect>{kLeft, kMiddle, kRight} << 2 << kCream;
}

void ScreenCoversTest::coversEveryScreenButThePrimary()
{
    QFETCH(QList<QRect>, monitors);
    QFETCH(int, primary);
    QFETCH(QColor, colour);
    // For the row with fewer than three monitors, the third monitor, M2, is removed before the
    // layout is set.
    if (monitors.size() < 3)
        removeMonitor(serverDisplay(), QStringLiteral("M2"));
    setMonitors(serverDisplay(), monitors, primary);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::screens().size(), monitors.size(), 5000);
    QTRY_COMPARE(QGuiApplication::primaryScreen()->geometry(), monitors.at(primary));

    OtherScreenCovers covers(false);
    covers.show(colour);
    QList<QRect> covered;
    for (const QWidget* window : covers.windows())
        covered.append(window->geometry());
    // The covers are sorted by x, the order of the monitors list, so the two lists compare element
    // by element.
    std::sort(covered.begin(), covered.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    QList<QRect> others = monitors;
    others.removeAt(primary);
    QCOMPARE(covered, others);
    for (int i = 0; i < monitors.size(); ++i) {
        // The primary is checked at once because it should never have had a cover. The other
        // monitors are polled while their covers appear.
        if (i == primary)
            QVERIFY2(shows(monitors.at(i), kBlack), "the primary monitor is covered");
        else
            QTRY_VERIFY2(shows(monitors.at(i), colour), qPrintable(QStringLiteral("monitor %1 is bare").arg(i)));
    }
}

void ScreenCoversTest::followsScreensPluggedInAndOut()
{
    OtherScreenCovers covers(false);
    covers.show(kCream);
    QTRY_VERIFY(shows(kLeft, kCream) && shows(kRight, kCream));
    QVERIFY(shows(kSpare, kBlack));

    addMonitor(serverDisplay(), QStringLiteral("N"), kSpare);
    // The monitor plugged in must get a cover, which brings the number of cover windows to 3.
    QTRY_VERIFY2_WITH_TIMEOUT(shows(kSpare, kCream), "the monitor plugged in is not covered", 5000);
    QCOMPARE(covers.windows().size(), 3);

    // Unplugging M0, the kLeft monitor, must take its cover away and leave covers on kRight and
    // kSpare.
    removeMonitor(serverDisplay(), QStringLiteral("M0"));
    QTRY_VERIFY2_WITH_TIMEOUT(shows(kLeft, kBlack), "the monitor unplugged is still covered", 5000);
    QCOMPARE(covers.windows().size(), 2);
    QVERIFY(shows(kRight, kCream));
    // The primary never had a cover.
    QVERIFY(shows(kMiddle, kBlack));
}

void ScreenCoversTest::freesTheNewPrimary()
{
    OtherScreenCovers covers(false);
    covers.show(kNavy);
    QTRY_VERIFY(shows(kLeft, kNavy) && shows(kRight, kNavy));

    // The right monitor becomes the primary one: the rest's own windows go there.
    setMonitors(serverDisplay(), {kLeft, kMiddle, kRight}, 2);
    // Waits for Qt to report the new primary before the covers are checked.
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry(), kRight, 5000);
    // The cover must leave kRight and a new one must appear on kMiddle, keeping the count at 2.
    QTRY_VERIFY_WITH_TIMEOUT(shows(kRight, kBlack) && shows(kMiddle, kNavy), 5000);
    QVERIFY(shows(kLeft, kNavy));
    QCOMPARE(covers.windows().size(), 2);
}

void ScreenCoversTest::hiddenLeavesNothingAndCoversNoNewScreen()
{
    OtherScreenCovers covers(false);
    covers.show(kCream);
    // With three monitors and one primary, there are 2 covers.
    QTRY_COMPARE(viewableCovers(), 2);
    covers.hide();
    QTRY_VERIFY(shows(kLeft, kBlack) && shows(kRight, kBlack));
    QCOMPARE(viewableCovers(), 0);

    addMonitor(serverDisplay(), QStringLiteral("N"), kSpare);
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::screens().size(), 4, 5000);
    // Gives any cover wrongly made for the new screen time to map, since no event is expected to
    // wait for.
    QTest::qWait(200);
    QVERIFY(shows(kSpare, kBlack));
    // Once hidden, the covers hold no windows and make none for a screen added later.
    QVERIFY(covers.windows().isEmpty());
}

int main(int argc, char** argv)
{
    // The server first: the application connects to it.
    const XvfbServer server(QSize(5120, 1024));
    server.exportToThisProcess();
    QApplication app(argc, argv);
    ScreenCoversTest test;
    // All slots share one server and one application.
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenCoversTest.moc"
