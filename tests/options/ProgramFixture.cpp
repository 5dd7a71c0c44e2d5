/*
 * Runs the program under test on a private Xvfb server and drives and observes it from outside
 * with xdotool and ImageMagick's import. SetUp starts the server and reads its display number.
 * startOptions then launches the program on that display and waits for its top-level window id,
 * which geometry and the tests' grabs and clicks rely on. Every helper goes through run, so each
 * tool sees the same DISPLAY. TearDown stops the program before the server, and shots are copied
 * out only when KEWA_ARTIFACTS is set.
 */
#include "ProgramFixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

namespace kewa::testing {

// Checks the condition before looking at the clock, so it is always evaluated at least once, even
// with a limit of 0. It returns true as soon as the condition holds and false once more than the
// given milliseconds have passed. The condition's own run time counts toward the limit.
bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        // The sleep blocks this thread and processes no Qt events, so a condition has to make
        // progress by itself, as waitForReadyRead or an outside process does.
        QThread::msleep(50);
    }
    return true;
}

void OptionsOnOwnDisplay::SetUp()
{
    // A missing tool skips the test rather than failing it, so the suite still passes where the X
    // tools are not installed.
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    // -displayfd 1 lets Xvfb pick a free display number and write it to stdout, so fixtures
    // running side by side don't collide. -noreset keeps the server up when its last client
    // disconnects.
    m_xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-screen"), QStringLiteral("0"),
                                          QStringLiteral("1024x768x24"), QStringLiteral("-noreset"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_xvfb.waitForStarted(5000));
    // Xvfb writes the number once it is ready. canReadLine comes first to cover a line that has
    // already arrived, and waitForReadyRead pulls more from the pipe.
    ASSERT_TRUE(waitUntil([&] { return m_xvfb.canReadLine() || (m_xvfb.waitForReadyRead(100) && m_xvfb.canReadLine()); }))
        << "Xvfb told no display";
    // For example, the output "7\n" becomes ":7".
    m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine().trimmed());
    // A size above 1 means at least one character followed the colon; an empty line would leave
    // just ":".
    ASSERT_GT(m_display.size(), 1);
}

void OptionsOnOwnDisplay::startOptions(const QString& storePath, const QProcessEnvironment& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("KEWA_STORE"), storePath);
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy")); // the music page opens a piece
    // Keeps a platform chosen for the test process (such as offscreen) from reaching the program,
    // so the program opens a real window on the X display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The extra entries are inserted last, so they override the values set above.
    environment.insert(extra);
    m_options.setProcessEnvironment(environment);
    m_options.start(QStringLiteral(OPTIONS_PATH), {});
    ASSERT_TRUE(m_options.waitForStarted(5000));
    // The lambda stores the window id as a side effect. Polling is needed because the window is
    // mapped some time after the process starts.
    ASSERT_TRUE(waitUntil([&] { return !(m_window = windowOf(m_options.processId())).isEmpty(); }))
        << "no window was mapped";
}

void OptionsOnOwnDisplay::TearDown()
{
    // terminate asks for a normal exit and kill follows after 5 s. The program is stopped before
    // Xvfb so it doesn't lose its display while still running.
    if (m_options.state() != QProcess::NotRunning) {
        m_options.terminate();
        if (!m_options.waitForFinished(5000))
            m_options.kill();
        m_options.waitForFinished(5000);
    }
    if (m_xvfb.state() != QProcess::NotRunning) {
        m_xvfb.terminate();
        m_xvfb.waitForFinished(5000);
    }
}

// Runs the tool to completion, waiting up to 10 s, and returns its stdout. The exit code is
// ignored, and the result is empty when the tool fails or prints nothing.
QString OptionsOnOwnDisplay::run(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    tool.waitForFinished(10000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// Keeps the first line of output. The result is empty while no visible window of the process
// exists, which is what startOptions polls on.
QString OptionsOnOwnDisplay::windowOf(qint64 pid)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--maxdepth"), QStringLiteral("1"),
                    QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)})
        .section(u'\n', 0, 0)
        .trimmed();
}

// Reads the KEY=VALUE lines of --shell output and ignores other keys. For example, X=198, Y=128,
// WIDTH=491 and HEIGHT=346 give QRect(198,128,491,346). With no output, the result is a default
// QRect.
QRect OptionsOnOwnDisplay::geometry()
{
    QRect rect;
    const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), m_window});
    for (const QString& line : shell.split(u'\n')) {
        // Takes everything after the first '='; toInt gives 0 for text that is not a number.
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

void OptionsOnOwnDisplay::moveTo(const QPoint& at)
{
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
}

void OptionsOnOwnDisplay::clickAt(const QPoint& at)
{
    // Moves and clicks in one xdotool call, so the click lands where the pointer was just placed.
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
             QStringLiteral("1")});
}

QImage OptionsOnOwnDisplay::grab(const QRect& window)
{
    const QString file = m_shots.filePath(QStringLiteral("grab.png"));
    // Crops the root window, so the shot shows what the server displays there, native child
    // windows included. For a 491x346 window at 198,128 the crop is "491x346+198+128", and +repage
    // drops the offset from the PNG.
    run(QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
         QStringLiteral("%1x%2+%3+%4").arg(window.width()).arg(window.height()).arg(window.x()).arg(window.y()),
         QStringLiteral("+repage"), file});
    return QImage(file);
}

void OptionsOnOwnDisplay::keep(const QImage& shot, const QString& name)
{
    // Without KEWA_ARTIFACTS nothing is kept.
    const QString folder = qEnvironmentVariable("KEWA_ARTIFACTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder + QStringLiteral("/options"));
    shot.save(folder + QStringLiteral("/options/") + name + QStringLiteral(".png"));
}

} // namespace kewa::testing
