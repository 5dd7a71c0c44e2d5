// The `qelm` program on an X server of its own, bare and under the openbox window manager:
// it shows the maxim of its install folder's maxim file in a frameless top-most box off the
// taskbar, which goes on a click or when its time is up.
#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using namespace kewa::testing;

// A desktop to run qelm on: windowManager decides whether openbox runs on the server.
struct Desktop {
    const char* name;
    bool windowManager;
};

void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.name;
}

// Each test gets a fresh 1024x768 Xvfb, openbox on it when the row asks, and a maxim file giving
// font, colours and the maxim. Members are destroyed in reverse order, so the viewer process goes
// first, then openbox, then the server they ran on.
class ViewerProgram : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override
    {
        m_server = std::make_unique<XvfbServer>(QSize(1024, 768));
        if (GetParam().windowManager)
            m_openbox = std::make_unique<OpenboxSession>(m_server->display());
        writeMaximFile("[d]\nfontn=WenQuanYi Micro Hei\nfonts=16\nfontc=255\ncolor1=65535\ncolor2=16711680\n"
                       "color3=65280\ndd=知足者常乐\n");
    }

    // A test that fails before qelm ends leaves it running; it is killed here so it does not
    // outlive its test.
    void TearDown() override
    {
        if (m_viewer.state() != QProcess::NotRunning) {
            m_viewer.kill();
            m_viewer.waitForFinished(5000);
        }
    }

    void writeMaximFile(const QByteArray& content)
    {
        QFile file(m_home.filePath(QStringLiteral("kewa.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // showMs reaches qelm as KEWA_MAXIM_TIMEOUT_MS; a failed start returns only from this helper,
    // and the caller's wait for the window then fails.
    void start(int showMs)
    {
        QProcessEnvironment environment = m_server->environment();
        environment.insert(QStringLiteral("KEWA_HOME"), m_home.path());
        environment.insert(QStringLiteral("KEWA_MAXIM_TIMEOUT_MS"), QString::number(showMs));
        m_viewer.setProcessEnvironment(environment);
        m_viewer.start(QStringLiteral(QELM_PATH), {});
        ASSERT_TRUE(m_viewer.waitForStarted(5000));
    }

    // False on a timeout, on a crash and on any exit code but 0.
    bool endsWithSuccess(int milliseconds)
    {
        return m_viewer.waitForFinished(milliseconds) && m_viewer.exitStatus() == QProcess::NormalExit
               && m_viewer.exitCode() == 0;
    }

    QString display() const { return m_server->display(); }

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<OpenboxSession> m_openbox;
    QTemporaryDir m_home;
    QProcess m_viewer;
};

TEST_P(ViewerProgram, ShowsAFramelessTopMostBoxOffTheTaskbarThatAClickCloses)
{
    // 60 s is far longer than the test takes, so only the click can close the box.
    start(60000);
    const unsigned long box = waitForMappedWindow(display(), QStringLiteral("qelm"), 20000);
    ASSERT_NE(box, 0ul) << "no maxim box";

    // Checked under both desktops: the box asks to be above other windows and left off the
    // taskbar.
    const QStringList state = atomListProperty(display(), box, QStringLiteral("_NET_WM_STATE"));
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << state.join(u' ').toStdString();
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << state.join(u' ').toStdString();
    if (GetParam().windowManager) {
        // Managed, without a title bar or border, and the user's keyboard stays where it was.
        const QStringList frame{QStringLiteral("-id"), QString::number(box), QStringLiteral("_NET_FRAME_EXTENTS")};
        const QDeadlineTimer deadline(5000);
        // openbox sets _NET_FRAME_EXTENTS once it manages the window, and xprop prints '=' only
        // when the property exists, so this polls every 20 ms for up to 5 s.
        while (!xprop(display(), frame).contains(QLatin1Char('=')) && !deadline.hasExpired())
            QThread::msleep(20);
        // Four zeros: no border or title bar on any side.
        EXPECT_TRUE(xprop(display(), frame).trimmed().endsWith(QStringLiteral("= 0, 0, 0, 0")));
        // xprop prints the active window's id in hex; the box's id in hex must not be there, so
        // the box did not take the focus.
        EXPECT_FALSE(xprop(display(), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                         .contains(QString::number(box, 16)));

        // A window the user brings up over the whole screen afterwards stays below the box.
        QProcess other;
        other.setProcessEnvironment(m_server->environment());
        // An xmessage covering the whole 1024x768 screen, activated with --sync so it is raised
        // before the stacking is read.
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("kewa-other"),
                                                 QStringLiteral("-geometry"), QStringLiteral("1024x768+0+0"),
                                                 QStringLiteral("在上面吗")});
        const unsigned long otherWindow = waitForMappedWindow(display(), QStringLiteral("kewa-other"));
        ASSERT_NE(otherWindow, 0ul) << "no other window";
        xdotool(display(), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(otherWindow)});
        // isStackedAbove gives an optional; only a known true passes.
        EXPECT_EQ(isStackedAbove(display(), box, otherWindow), std::optional<bool>(true));
        other.kill();
        other.waitForFinished(5000);
    }

    // In the bottom-right corner, its outer frame in the file's colour.
    const std::optional<QRect> where = windowGeometry(display(), box);
    ASSERT_TRUE(where);
    // The bottom-right quarter of the 1024x768 screen.
    EXPECT_TRUE(QRect(512, 384, 512, 384).contains(*where)) << where->x() << "," << where->y();
    // Mapped comes before painted.
    const QDeadlineTimer painted(5000);
    QColor corner;
    // Polls the screen every 20 ms for up to 5 s until the pixel just inside the top-left corner
    // shows the file's yellow, 65535 in 0x00BBGGRR.
    while ((corner = grabScreen(display()).pixelColor(where->topLeft() + QPoint(1, 1))) != QColor(255, 255, 0)
           && !painted.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(corner, QColor(255, 255, 0));
    // Saved as qelm-bare or qelm-openbox.
    saveScreenshot(display(), QStringLiteral("qelm-%1").arg(QString::fromLatin1(GetParam().name)));

    const QPoint centre = where->center();
    xdotool(display(), {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(endsWithSuccess(5000)) << "the box stayed after a click";
}

TEST_P(ViewerProgram, GoesByItselfWhenItsTimeIsUp)
{
    // A 1.5 s show; 20 s to appear and then 10 s to end leave room for a slow start.
    start(1500);
    ASSERT_NE(waitForMappedWindow(display(), QStringLiteral("qelm"), 20000), 0ul) << "no maxim box";
    EXPECT_TRUE(endsWithSuccess(10000)) << "the box stayed after its time";
}

INSTANTIATE_TEST_SUITE_P(Desktops, ViewerProgram,
                         ::testing::Values(Desktop{"bare", false}, Desktop{"openbox", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(ViewerProgramWithoutMaxim, EndsAtOnceSayingSo)
{
    XvfbServer server(QSize(640, 480));
    QTemporaryDir home;
    // An empty file and one whose maxim is only spaces both count as no maxim: qelm ends with 0
    // and names the file on standard error.
    for (const QByteArray& content : {QByteArray(), QByteArray("[d]\ndd=  \n")}) {
        QFile file(home.filePath(QStringLiteral("kewa.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closed before the start so qelm reads what was written; the WriteOnly open on the next
        // round truncates it again.
        file.close();
        QProcess viewer;
        QProcessEnvironment environment = server.environment();
        environment.insert(QStringLiteral("KEWA_HOME"), home.path());
        viewer.setProcessEnvironment(environment);
        viewer.start(QStringLiteral(QELM_PATH), {});
        ASSERT_TRUE(viewer.waitForFinished(10000));
        EXPECT_EQ(viewer.exitCode(), 0);
        EXPECT_EQ(QString::fromLocal8Bit(viewer.readAllStandardError()),
                  QStringLiteral("qelm: no maxim to show in %1\n").arg(file.fileName()));
    }
}

} // namespace
