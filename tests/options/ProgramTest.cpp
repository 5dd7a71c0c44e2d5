// The `options` program itself on an X server of its own (the pointer is not shared with
// other tests): where it opens, dragging by the caption strip, each page as the user
// sees it (kept as screenshots in $KEWA_ARTIFACTS/options), and closing without saving.
#include "kewa/testing/TempStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

class ProgramOnOwnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"Xvfb", "xdotool", "import"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        }
        m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("1024x768x24"), QStringLiteral("-noreset"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(m_xvfb.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([&] { return m_xvfb.canReadLine() || (m_xvfb.waitForReadyRead(100) && m_xvfb.canReadLine()); }))
            << "Xvfb told no display";
        m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine().trimmed());
        ASSERT_GT(m_display.size(), 1);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("KEWA_STORE"), m_store.path());
        environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy")); // the music page opens a piece
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        m_options.setProcessEnvironment(environment);
        m_options.start(QStringLiteral(OPTIONS_PATH), {});
        ASSERT_TRUE(m_options.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([&] { return !(m_window = windowOf(m_options.processId())).isEmpty(); }))
            << "no window was mapped";
    }

    void TearDown() override
    {
        if (m_options.state() != QProcess::NotRunning) {
            m_options.terminate();
            m_options.waitForFinished(5000);
        }
        if (m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.terminate();
            m_xvfb.waitForFinished(5000);
        }
    }

    QString run(const QString& program, const QStringList& arguments)
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments);
        tool.waitForFinished(10000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

    QString xdotool(const QStringList& arguments) { return run(QStringLiteral("xdotool"), arguments); }

    // The program's top-level window, a child of the root window: the preview panel's native
    // window makes its ancestors and their siblings native X windows of the same program too.
    QString windowOf(qint64 pid)
    {
        return xdotool({QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("1"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)})
            .section(u'\n', 0, 0)
            .trimmed();
    }

    QRect geometry()
    {
        QRect rect;
        const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), m_window});
        for (const QString& line : shell.split(u'\n')) {
            const int value = line.section(u'=', 1).toInt();
            if (line.startsWith(u"X="))
                rect.moveLeft(value);
            else if (line.startsWith(u"Y="))
                rect.moveTop(value);
            else if (line.startsWith(u"WIDTH="))
                rect.setWidth(value);
            else if (line.startsWith(u"HEIGHT="))
                rect.setHeight(value);
        }
        return rect;
    }

    void moveTo(const QPoint& at)
    {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    }
    void clickAt(const QPoint& at)
    {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    }

    // What the X server shows of the window.
    QImage grab(const QRect& window)
    {
        const QString file = m_shots.filePath(QStringLiteral("grab.png"));
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                                       QStringLiteral("%1x%2+%3+%4")
                                           .arg(window.width())
                                           .arg(window.height())
                                           .arg(window.x())
                                           .arg(window.y()),
                                       QStringLiteral("+repage"), file});
        return QImage(file);
    }

    static void keep(const QImage& shot, const QString& name)
    {
        const QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder + QStringLiteral("/options"));
        shot.save(folder + QStringLiteral("/options/") + name + QStringLiteral(".png"));
    }

    kewa::testing::TempStore m_store;
    QTemporaryDir m_shots;
    QProcess m_xvfb;
    QProcess m_options;
    QString m_display;
    QString m_window;
};

constexpr int kBarLeft = 80;  // the button bar, inside the window
constexpr int kBarTop = 24;

TEST_F(ProgramOnOwnDisplay, OpensShowsEachPageDragsByTheCaptionAndClosesWithoutSaving)
{
    const QRect start = geometry();
    EXPECT_EQ(start, QRect(198, 128, 491, 346));

    QImage shot = grab(start);
    ASSERT_FALSE(shot.isNull());
    keep(shot, QStringLiteral("start"));
    const QColor caption = shot.pixelColor(kBarLeft + 150, 3);
    EXPECT_GT(caption.blue(), caption.red()) << "the caption strip is blue";

    const std::pair<int, const char*> pages[] = {{0, "TabSheet1"},   {40, "TabSheet2"},  {81, "TabSheet3"},
                                                 {122, "TabSheet4"}, {204, "TabSheet6"}, {244, "TabSheet7"},
                                                 {285, "TabSheet8"}};
    for (const auto& [left, page] : pages) {
        clickAt(start.topLeft() + QPoint(kBarLeft + left + 15, kBarTop + 3 + 10));
        moveTo(start.topLeft() + QPoint(250, 200)); // no hover frame over the marker
        // The page's marker shows through its flat button once the page is in front.
        const QPoint marker(kBarLeft + left + 1, kBarTop + 3 + 1);
        ASSERT_TRUE(waitUntil([&] {
            shot = grab(start);
            return shot.pixelColor(marker) == QColor(Qt::white);
        })) << page;
        keep(shot, QString::fromLatin1(page));
    }

    // Moving over the caption strip without a button held moves nothing.
    moveTo(start.topLeft() + QPoint(kBarLeft + 150, 6));
    moveTo(start.topLeft() + QPoint(kBarLeft + 190, 12));
    EXPECT_EQ(geometry(), start);

    // Pressing on it and dragging moves the window with the pointer.
    moveTo(start.topLeft() + QPoint(kBarLeft + 150, 6));
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("20"), QStringLiteral("15")});
    xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("20"), QStringLiteral("15")});
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    const QRect moved = start.translated(40, 30);
    EXPECT_TRUE(waitUntil([&] { return geometry() == moved; }, 5000)) << "window at " << geometry().x() << ","
                                                                      << geometry().y();

    // The close button ends the program; nothing was saved in this run.
    clickAt(geometry().topLeft() + QPoint(491 - 95 + 74 + 9, 4 + 9));
    ASSERT_TRUE(m_options.waitForFinished(5000));
    EXPECT_EQ(m_options.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_options.exitCode(), 0);
    EXPECT_FALSE(m_store.flag(QStringLiteral("xgsz")));
}

} // namespace
