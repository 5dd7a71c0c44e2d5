// The timer's warning bar, the maxim box and the settings window on a Wayland desktop,
// where they go through its XWayland: each shows on the first output, the small ones at
// their own places above a window that fills the output.
#include "kewa/testing/SwaySession.h"
#include "kewa/testing/XvfbTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using kewa::testing::SwaySession;

namespace {

const QSize kFirst(1024, 768);
const QSize kSecond(800, 600);
// The warning bar's background; the maxim box's outer frame as the test's file gives it.
const QColor kBarYellow(255, 255, 225);
const QColor kRed(255, 0, 0);

SwaySession::Options twoOutputsWithXWayland()
{
    SwaySession::Options options;
    options.size = kFirst;
    options.extraOutputs = {kSecond};
    options.xwayland = true;
    options.inputDevices = false;
    return options;
}

// A program of ours on the session, with an install folder whose maxim file holds one
// maxim and a red outer frame. Ended on destruction.
class SessionProgram {
public:
    SessionProgram(const SwaySession& sway, const QString& program, const QStringList& arguments)
    {
        QFile maxims(m_home.filePath(QStringLiteral("kewa.ini")));
        if (maxims.open(QIODevice::WriteOnly))
            maxims.write("[d]\ndd=知足者常乐\ncolor1=255\n");
        maxims.close();
        QProcessEnvironment environment = sway.environment();
        environment.insert(QStringLiteral("KEWA_HOME"), m_home.path());
        environment.insert(QStringLiteral("KEWA_STORE"), m_home.filePath(QStringLiteral("store.sqlite")));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(program, arguments);
    }
    ~SessionProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QProcess& process() { return m_process; }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace

class WaylandNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void smallWindowsKeepTheirPlaceAboveTheWork_data();
    void smallWindowsKeepTheirPlaceAboveTheWork();
    void settingsWindowOpensOnTheFirstOutput();
};

void WaylandNoticeTest::smallWindowsKeepTheirPlaceAboveTheWork_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("corner"); // 0: top centre, 1: bottom right
    QTest::addColumn<QPoint>("inside"); // a pixel of the window, from its top left
    QTest::addColumn<QColor>("colour"); // that pixel's colour
    const QStringList warning{QStringLiteral("--warning"), QStringLiteral("还有一分钟休息")};
    QTest::newRow("warning bar at the top")
        << QStringLiteral(KEWA_NOTICE_PROGRAM) << warning << 0 << QPoint(4, 4) << kBarYellow;
    QTest::newRow("maxim box in the corner")
        << QStringLiteral(KEWA_MAXIM_PROGRAM) << QStringList{} << 1 << QPoint(1, 1) << kRed;
}

void WaylandNoticeTest::smallWindowsKeepTheirPlaceAboveTheWork()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, corner);
    QFETCH(QPoint, inside);
    QFETCH(QColor, colour);
    SwaySession sway(twoOutputsWithXWayland());
    const QString display = sway.environment().value(QStringLiteral("DISPLAY"));
    QVERIFY(!display.isEmpty());
    // The user's work: an X11 window tiled over the whole first output.
    SessionProgram work(sway, QStringLiteral("xmessage"), {QStringLiteral("work")});
    QTRY_COMPARE_WITH_TIMEOUT(sway.windowRect(QStringLiteral("xmessage")), std::optional<QRect>(QRect({0, 0}, kFirst)),
                              10000);

    SessionProgram shown(sway, program, arguments);
    const unsigned long window = kewa::testing::waitForMappedWindow(display, QFileInfo(program).fileName(), 20000);
    QVERIFY2(window != 0, "nothing shown");
    const std::optional<QRect> area = kewa::testing::windowGeometry(display, window);
    QVERIFY(area && !area->isEmpty());
    const QPoint expected = corner == 0
        ? QPoint((kFirst.width() - area->width()) / 2, 8)
        : QPoint(kFirst.width() - area->width() - 24, kFirst.height() - area->height() - 24);
    QCOMPARE(area->topLeft(), expected);
    // Where the program put it, in front of the work.
    QTRY_COMPARE_WITH_TIMEOUT(sway.screenshot(QStringLiteral("HEADLESS-1")).pixelColor(area->topLeft() + inside),
                              colour, 5000);
    QCOMPARE(shown.process().state(), QProcess::Running);
}

void WaylandNoticeTest::settingsWindowOpensOnTheFirstOutput()
{
    SwaySession sway(twoOutputsWithXWayland());
    const QString display = sway.environment().value(QStringLiteral("DISPLAY"));
    SessionProgram options(sway, QStringLiteral(KEWA_OPTIONS_PROGRAM), {});
    const unsigned long window = kewa::testing::waitForMappedWindow(display, QStringLiteral("options"), 20000);
    QVERIFY2(window != 0, "no settings window");
    const std::optional<QRect> area = kewa::testing::windowGeometry(display, window);
    QVERIFY(area && !area->isEmpty());
    // The compositor shows it whole on the first output, as it is.
    std::optional<QRect> shown;
    QTRY_VERIFY_WITH_TIMEOUT((shown = sway.windowRect(QStringLiteral("kewa"))).has_value(), 10000);
    QCOMPARE(shown->size(), area->size());
    QVERIFY(QRect({0, 0}, kFirst).contains(*shown));
    QCOMPARE(options.process().state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WaylandNoticeTest)
#include "WaylandNoticeTest.moc"
