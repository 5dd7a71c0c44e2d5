// The real rest program as a native client of a headless sway: what the output shows, the
// compositor's hot keys and the pointer held while the rest holds them, and both free again
// at its end, at the password and at a signal.
#include "kewa/testing/SwaySession.h"
#include "kewa/testing/TempStore.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>

using kewa::testing::SwaySession;
using kewa::testing::TempStore;

namespace {

// Evdev key codes.
enum Key {
    kEsc = 1,
    kKey2 = 3,
    kKey4 = 5,
    kKey5 = 6,
    kKey7 = 8,
    kKey8 = 9,
    kKey0 = 11,
    kBackspace = 14,
    kTab = 15,
    kKeyA = 30,
    kLeftCtrl = 29,
    kLeftAlt = 56,
    kLeftMeta = 125
};

const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);
// swaybar's background when the configuration gives it no colours.
const QColor kBarBlack(0, 0, 0);

SwaySession::Options swayWithHotKeys(QSize size)
{
    SwaySession::Options options;
    options.size = size;
    options.configLines = {QStringLiteral("bindsym Mod4+1 workspace 1"), QStringLiteral("bindsym Mod4+2 workspace 2"),
                           QStringLiteral("bindsym Mod1+Tab workspace 3"),
                           // As on desktops that focus by click: the pointer's way over a
                           // window must not be what gives the rest the focus.
                           QStringLiteral("focus_follows_mouse no")};
    return options;
}

// Places near an output's corners (under the bar, if there is one); on an output without
// the rest's own windows its middle too.
QList<QPoint> coverPoints(QSize output, bool withMiddle)
{
    QList<QPoint> points{QPoint(2, 2), QPoint(output.width() - 3, 2), QPoint(2, output.height() - 3),
                         QPoint(output.width() - 3, output.height() - 3)};
    if (withMiddle)
        points << QPoint(output.width() / 2, output.height() / 2);
    return points;
}

QList<QRect> sortedRects(QList<QRect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return rects;
}

// How many of the output's cover points show the colour; -1 when it gives no picture.
qsizetype pointsShowing(const SwaySession& sway, const QString& output, QSize size, const QList<QPoint>& points,
                        const QColor& colour)
{
    const QImage screen = sway.screenshot(output);
    if (screen.size() != size)
        return -1;
    return std::count_if(points.begin(), points.end(), [&](QPoint p) { return screen.pixelColor(p) == colour; });
}

// The rest program on the session, over a temporary store, with a tick of the given length.
class WaylandEyeRun {
public:
    WaylandEyeRun(SwaySession& sway, int tickMs) : m_sway(sway), m_tickMs(tickMs) {}
    ~WaylandEyeRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    const TempStore& store() const { return m_store; }
    QProcess& process() { return m_process; }

    // The install folder, for its pictures and music; the installed one unless set.
    void setInstallFolder(const QString& folder) { m_installFolder = folder; }

    bool start()
    {
        QProcessEnvironment environment = m_sway.environment();
        environment.insert(QStringLiteral("KEWA_STORE"), m_store.path());
        environment.insert(QStringLiteral("KEWA_HOME"), m_installFolder);
        environment.insert(QStringLiteral("KEWA_TICK_MS"), QString::number(m_tickMs));
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kewa.wayland.pointer.debug=true"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral(KEWA_EYE_PROGRAM), {});
        return m_process.waitForStarted(10000);
    }

private:
    SwaySession& m_sway;
    TempStore m_store;
    QString m_installFolder = QStringLiteral(KEWA_INSTALL_FOLDER);
    int m_tickMs;
    QProcess m_process;
};

// The first workspace focused again, so a hot key's effect is seen as a change.
bool backOnWorkspace1(SwaySession& sway)
{
    sway.message({QStringLiteral("workspace"), QStringLiteral("1")});
    return QTest::qWaitFor([&] { return sway.focusedWorkspace() == QStringLiteral("1"); }, 5000);
}

// Whether the compositor switches workspaces at Super+2 (then back to the first).
bool hotKeysWork(SwaySession& sway)
{
    if (!backOnWorkspace1(sway) || !sway.keys({kLeftMeta, kKey2}))
        return false;
    const bool switched = QTest::qWaitFor([&] { return sway.focusedWorkspace() == QStringLiteral("2"); }, 3000);
    backOnWorkspace1(sway);
    return switched;
}

void saveArtifact(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
    if (!folder.isEmpty() && !image.isNull())
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Where the rest screen lies: inside the full-screen board, at its designed place for
// the output's width; none while the board is not shown.
std::optional<QRect> restScreenOn(const SwaySession& sway)
{
    const std::optional<QRect> board = sway.windowRect(QStringLiteral("1122"));
    if (!board)
        return std::nullopt;
    const QPoint place = board->width() == 1024 ? QPoint(180, 120) : QPoint(320, 200);
    return QRect(board->topLeft() + place, QSize(651, 501));
}

// The password box's blank start inside the rest screen at 1024 wide (client area's
// offset, Edit1's place): cream once the box is shown.
QPoint passwordBoxIn(const QRect& restScreen)
{
    return restScreen.topLeft() + QPoint(4 + 256 + 8, 23 + 386 + 10);
}

// Pushes the pointer far towards the top left and double-clicks there: only a pointer held
// in Label2 double-clicks the target area, which shows the password box. (Qt's cursor over
// our windows is not in the compositor's screenshots, so the effect tells where it is.)
bool heldPointerOpensThePasswordBox(SwaySession& sway, const QRect& restScreen)
{
    if (!sway.movePointer(-3000, -3000) || !sway.click() || !sway.click())
        return false;
    return QTest::qWaitFor(
        [&] { return sway.screenshot(QStringLiteral("HEADLESS-1")).pixelColor(passwordBoxIn(restScreen)) == kCream; },
        1500);
}

} // namespace

class WaylandRestTest : public QObject {
    Q_OBJECT

private slots:
    void restHoldsKeysAndPointerUntilThePasswordEndsIt();
    void completeRestFreesTheDesktopOnItsOwn();
    void blueScreenCoversTheOutputAndHoldsTheHotKeys();
    void terminatedRestFreesTheDesktop();
    void musicErrorIsAnsweredInsideTheTargetArea();
    void everyOutputShowsTheRestUntilItEnds_data();
    void everyOutputShowsTheRestUntilItEnds();
};

void WaylandRestTest::restHoldsKeysAndPointerUntilThePasswordEndsIt()
{
    SwaySession sway(swayWithHotKeys(QSize(1024, 768)));
    // A slow tick: the rest would run for a minute and a half on its own.
    WaylandEyeRun run(sway, 500);
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 2);
        r.writeInteger(QStringLiteral("chg"), 4);
    });
    QVERIFY(run.start());
    std::optional<QRect> restScreen;
    QTRY_VERIFY_WITH_TIMEOUT((restScreen = restScreenOn(sway)).has_value(), 20000);

    // From tick 4 on the pointer stays in Label2's rectangle, however far it is pushed.
    QTRY_VERIFY_WITH_TIMEOUT(heldPointerOpensThePasswordBox(sway, *restScreen), 40000);
    // The compositor's hot keys reach the rest, which swallows them.
    QVERIFY(!hotKeysWork(sway));
    QVERIFY(sway.keys({kLeftAlt, kTab}));
    QTest::qWait(300);
    QCOMPARE(sway.focusedWorkspace(), QStringLiteral("1"));

    // Only the rest on the output: the cream board round the rest screen.
    const QImage screen = sway.screenshot(QStringLiteral("HEADLESS-1"));
    saveArtifact(screen, QStringLiteral("eye-wayland-rest-1024"));
    for (const QPoint corner : {QPoint(2, 2), QPoint(1021, 2), QPoint(2, 765), QPoint(1021, 765)})
        QCOMPARE(screen.pixelColor(corner), kCream);

    // Tab goes into the box; its prompt goes, the password ends the rest.
    QVERIFY(sway.keys({kTab}));
    QVERIFY(sway.keys({kLeftCtrl, kKeyA}));
    QVERIFY(sway.keys({kBackspace}));
    QCOMPARE(run.process().state(), QProcess::Running);
    for (const int digit : {kKey5, kKey8, kKey0, kKey7, kKey4, kKey2})
        QVERIFY(sway.keys({digit}));

    QVERIFY2(run.process().waitForFinished(5000), "the rest did not end at the password");
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("2"));
    QCOMPARE(run.store().text(QStringLiteral("jl[0]")), QStringLiteral("休息中退出"));
    QVERIFY(hotKeysWork(sway));
}

void WaylandRestTest::completeRestFreesTheDesktopOnItsOwn()
{
    SwaySession sway(swayWithHotKeys(QSize(1280, 1024)));
    WaylandEyeRun run(sway, 60);
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 2);
        r.writeInteger(QStringLiteral("xxsj"), 3);
        r.writeInteger(QStringLiteral("chg"), 2);
    });
    QVERIFY(run.start());
    std::optional<QRect> restScreen;
    QTRY_VERIFY_WITH_TIMEOUT((restScreen = restScreenOn(sway)).has_value(), 20000);
    QVERIFY(!hotKeysWork(sway));

    QVERIFY(run.process().waitForFinished(30000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().integer(QStringLiteral("chg")), 3);
    QCOMPARE(run.store().text(QStringLiteral("jl[0]")), QStringLiteral("完整休息三分钟"));
    QVERIFY(hotKeysWork(sway));
}

void WaylandRestTest::blueScreenCoversTheOutputAndHoldsTheHotKeys()
{
    SwaySession sway(swayWithHotKeys(QSize(800, 600)));
    WaylandEyeRun run(sway, 300);
    run.store().write([](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 0); });
    QVERIFY(run.start());
    std::optional<QRect> cover;
    QTRY_VERIFY_WITH_TIMEOUT((cover = sway.windowRect(QStringLiteral("Form1"))).has_value(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(sway.screenshot(QStringLiteral("HEADLESS-1")).pixelColor(400, 2), kNavy, 10000);
    const QImage screen = sway.screenshot(QStringLiteral("HEADLESS-1"));
    saveArtifact(screen, QStringLiteral("eye-wayland-blue-800"));
    for (const QPoint corner : {QPoint(2, 2), QPoint(797, 597)})
        QCOMPARE(screen.pixelColor(corner), kNavy);
    QVERIFY(!hotKeysWork(sway));
}

void WaylandRestTest::terminatedRestFreesTheDesktop()
{
    SwaySession sway(swayWithHotKeys(QSize(1024, 768)));
    WaylandEyeRun run(sway, 300);
    run.store().write([](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 2); });
    QVERIFY(run.start());
    std::optional<QRect> restScreen;
    QTRY_VERIFY_WITH_TIMEOUT((restScreen = restScreenOn(sway)).has_value(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(heldPointerOpensThePasswordBox(sway, *restScreen), 40000);

    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(10000));
    QVERIFY(hotKeysWork(sway));
    QVERIFY(run.store().flag(QStringLiteral("zduan"))); // a cut-short rest stays marked
}

void WaylandRestTest::musicErrorIsAnsweredInsideTheTargetArea()
{
    SwaySession sway(swayWithHotKeys(QSize(1024, 768)));
    WaylandEyeRun run(sway, 300);
    QTemporaryDir noInstall; // neither the chosen piece nor the stand-by music exists
    run.setInstallFolder(noInstall.path());
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3); // the rest screen with music
        r.writeBool(QStringLiteral("tpbj"), false);
        r.writeBool(QStringLiteral("yybj"), true);
    });
    QVERIFY(run.start());
    std::optional<QRect> restScreen;
    QTRY_VERIFY_WITH_TIMEOUT((restScreen = restScreenOn(sway)).has_value(), 20000);
    // The box's OK lies in the target area, right-aligned left of the player (at 246 in
    // the client area) and centred on the area's height.
    const QPoint targetArea = restScreen->topLeft() + QPoint(4 + 144, 23 + 360);
    const QPoint ok(restScreen->left() + 4 + 246 - 25, targetArea.y() + 37);
    // Looked at left of where the pointer's image will lie.
    const QPoint okSeen = ok - QPoint(15, 0);
    QTRY_VERIFY_WITH_TIMEOUT(sway.screenshot(QStringLiteral("HEADLESS-1")).pixelColor(okSeen) != kCream, 10000);
    saveArtifact(sway.screenshot(QStringLiteral("HEADLESS-1")), QStringLiteral("eye-wayland-music-error"));
    // The held pointer reaches it: pushed far to the top left it stops at the area's
    // corner, from where the button is a known way off (once the pointer is held).
    const auto clickOk = [&] {
        if (!sway.movePointer(-3000, -3000) || !sway.movePointer(ok.x() - targetArea.x(), ok.y() - targetArea.y()) ||
            !sway.click())
            return false;
        return QTest::qWaitFor(
            [&] { return sway.screenshot(QStringLiteral("HEADLESS-1")).pixelColor(okSeen) == kCream; }, 1000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(clickOk(), 20000);
    QCOMPARE(run.process().state(), QProcess::Running);
}

void WaylandRestTest::everyOutputShowsTheRestUntilItEnds_data()
{
    QTest::addColumn<QList<QSize>>("outputs"); // the first is where the rest's own windows go
    QTest::addColumn<int>("displayMode");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("bar");
    QTest::addColumn<bool>("terminated"); // else it ends by itself
    QTest::newRow("two, rest screen, bar, ends by itself")
        << QList<QSize>{{1024, 768}, {800, 600}} << 3 << kCream << true << false;
    QTest::newRow("three, blue screen, terminated")
        << QList<QSize>{{1024, 768}, {800, 600}, {640, 480}} << 0 << kNavy << false << true;
}

void WaylandRestTest::everyOutputShowsTheRestUntilItEnds()
{
    QFETCH(QList<QSize>, outputs);
    QFETCH(int, displayMode);
    QFETCH(QColor, colour);
    QFETCH(bool, bar);
    QFETCH(bool, terminated);
    SwaySession::Options options = swayWithHotKeys(outputs.first());
    options.extraOutputs = outputs.mid(1);
    if (bar)
        options.configLines << QStringLiteral("bar {") << QStringLiteral("position top") << QStringLiteral("}");
    SwaySession sway(options);
    const QStringList names = sway.outputNames();
    QCOMPARE(names.size(), outputs.size());
    if (bar) {
        // The panel is up on every output before the rest begins.
        for (int i = 0; i < names.size(); ++i)
            QTRY_COMPARE_WITH_TIMEOUT(sway.screenshot(names.at(i)).pixelColor(outputs.at(i).width() / 2, 2),
                                      kBarBlack, 10000);
    }

    // Ending by itself: a whole three-minute rest at a fast tick; else one long enough to end first.
    WaylandEyeRun run(sway, terminated ? 300 : 80);
    run.store().write([&](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), displayMode);
        r.writeInteger(QStringLiteral("xxsj"), 3);
    });
    QVERIFY(run.start());
    // The rest's own windows on the first output: all of it shows the backdrop, over the bar.
    const QList<QPoint> corners = coverPoints(outputs.first(), false);
    QTRY_VERIFY2_WITH_TIMEOUT(pointsShowing(sway, names.first(), outputs.first(), corners, colour) == corners.size(),
                              "the first output shows the desktop", 20000);
    saveArtifact(sway.screenshot(names.first()), QStringLiteral("eye-wayland-output-1-mode-%1").arg(displayMode));
    // A full-screen cover on each other output, which shows the backdrop's colour.
    QList<QRect> others; // right of the first, in the order made
    for (int i = 1, x = outputs.first().width(); i < names.size(); x += outputs.at(i).width(), ++i)
        others << QRect(QPoint(x, 0), outputs.at(i));
    QTRY_COMPARE_WITH_TIMEOUT(sortedRects(sway.windowRects(QStringLiteral("ScreenCover"))), sortedRects(others), 20000);
    for (int i = 1; i < names.size(); ++i) {
        const QList<QPoint> points = coverPoints(outputs.at(i), true);
        QTRY_VERIFY2_WITH_TIMEOUT(pointsShowing(sway, names.at(i), outputs.at(i), points, colour) == points.size(),
                                  qPrintable(names.at(i) + QStringLiteral(" shows the desktop")), 10000);
        saveArtifact(sway.screenshot(names.at(i)),
                     QStringLiteral("eye-wayland-output-%1-mode-%2").arg(i + 1).arg(displayMode));
    }
    // The compositor's hot keys are held whichever output they would switch to.
    QVERIFY(!hotKeysWork(sway));

    if (terminated)
        ::kill(pid_t(run.process().processId()), SIGTERM);
    // It may have ended already while the outputs were looked at.
    QVERIFY2(run.process().state() == QProcess::NotRunning || run.process().waitForFinished(30000),
             "the rest did not end");
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), terminated ? 128 + SIGTERM : 0);
    for (int i = 0; i < names.size(); ++i) {
        const QList<QPoint> points = coverPoints(outputs.at(i), true);
        QTRY_VERIFY2_WITH_TIMEOUT(pointsShowing(sway, names.at(i), outputs.at(i), points, colour) == 0,
                                  qPrintable(names.at(i) + QStringLiteral(" still shows the rest")), 5000);
    }
    QVERIFY(!sway.windowRect(QStringLiteral("ScreenCover")));
    QVERIFY(hotKeysWork(sway));
}

QTEST_GUILESS_MAIN(WaylandRestTest)
#include "WaylandRestTest.moc"
