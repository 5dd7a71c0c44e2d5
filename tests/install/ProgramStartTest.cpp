// How the programs start where the desktop is not what they need: without a reachable X
// display each says so in one line and exits with 1 (no abort, no core dump); on a
// Wayland desktop they come up on X11 all the same (XWayland there, Xvfb here).
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace kewa::testing;

struct NoDisplay {
    const char* program;
    const char* path;
    const char* display; // nullptr: DISPLAY unset
    const char* expected;
    const char* argument; // nullptr: started without arguments
};

// Names each row in gtest's messages by its program and by which of the two display cases it
// tries.
void PrintTo(const NoDisplay& row, std::ostream* out)
{
    *out << row.program << (row.display ? " on a missing display" : " without DISPLAY");
}

// The test's own environment without anything that names a display or a platform.
QProcessEnvironment bareEnvironment(const QTemporaryDir& home)
{
    // Keeps the rest of the test's environment, such as PATH, but drops each variable that could
    // point the program at an X or Wayland display or force a Qt platform, so a test sets only the
    // ones it means.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        environment.remove(QString::fromLatin1(name));
    // The store path lies in the temporary folder, so a test can check afterwards whether the
    // program made it.
    environment.insert(QStringLiteral("KEWA_HOME"), home.path());
    environment.insert(QStringLiteral("KEWA_STORE"), home.filePath(QStringLiteral("store.sqlite")));
    return environment;
}

// A gtest ASSERT in this void helper returns only from the helper; the calling test goes on
// without a maxim file.
void writeMaxim(const QTemporaryDir& home)
{
    QFile maxims(home.filePath(QStringLiteral("kewa.ini")));
    ASSERT_TRUE(maxims.open(QIODevice::WriteOnly));
    maxims.write("[d]\ndd=知足者常乐\n");
}

class ProgramWithoutDisplay : public ::testing::TestWithParam<NoDisplay> {};

TEST_P(ProgramWithoutDisplay, SaysSoInOneLineAndExitsWithOne)
{
    const NoDisplay& row = GetParam();
    QTemporaryDir home;
    QProcessEnvironment environment = bareEnvironment(home);
    // With display null, DISPLAY stays removed.
    if (row.display)
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(row.display));
    QProcess program;
    program.setProcessEnvironment(environment);
    // Both channels are merged, so the expected line matches whichever channel the program wrote
    // it to, and anything else on either channel fails the comparison.
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QString::fromLatin1(row.path),
                  row.argument ? QStringList{QString::fromLatin1(row.argument)} : QStringList{});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    // Exit code 1 with NormalExit; an abort would come back as CrashExit instead.
    EXPECT_EQ(program.exitCode(), 1);
    // An exact match, e.g. for eye on ':4093' the whole output must be "eye: cannot open the X
    // display ':4093'\n".
    EXPECT_EQ(QString::fromLocal8Bit(program.readAll()), QString::fromUtf8(row.expected));
    // Nothing was made on the way out.
    EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("store.sqlite"))));
}

// Two rows for each program: one with DISPLAY unset and one naming the display ':4093', which the
// expected text says cannot be opened. The message is joined to name by string-literal
// concatenation, so name must be a literal.
#define NO_DISPLAY_ROWS(name, path, argument)                                                                        \
    NoDisplay{name, path, nullptr, name ": no X display (DISPLAY is not set); run it in a desktop session\n", argument}, \
        NoDisplay{name, path, ":4093", name ": cannot open the X display ':4093'\n", argument}

// Five programs, so ten rows; restnotice gets --worklog, the others no argument.
INSTANTIATE_TEST_SUITE_P(Programs, ProgramWithoutDisplay,
                         ::testing::Values(NO_DISPLAY_ROWS("eye", EYE_PATH, nullptr),
                                           NO_DISPLAY_ROWS("options", OPTIONS_PATH, nullptr),
                                           NO_DISPLAY_ROWS("qelm", QELM_PATH, nullptr),
                                           NO_DISPLAY_ROWS("restnotice", RESTNOTICE_PATH, "--worklog"),
                                           NO_DISPLAY_ROWS("resttimer", RESTTIMER_PATH, nullptr)),
                         [](const auto& instance) {
                             // Test names such as eye_unset and eye_missing.
                             return std::string(instance.param.program) + (instance.param.display ? "_missing" : "_unset");
                         });

// Xvfb without -noreset, as xvfb-run starts it, resets when its last client leaves: the
// program's look for a display must not leave Qt to connect during that reset (it aborted
// in about half of the starts).
TEST(ProgramOnResettingServer, ComesUpEveryTime)
{
    QTemporaryDir home;
    writeMaxim(home);
    QProcessEnvironment environment = bareEnvironment(home);
    // A 200 ms show time lets qelm close its box, and so end, soon after each start.
    environment.insert(QStringLiteral("KEWA_MAXIM_TIMEOUT_MS"), QStringLiteral("200"));
    // Ten starts, because the abort came in only some of them.
    for (int start = 1; start <= 10; ++start) {
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        // xvfb-run -a picks a free server number and sets DISPLAY itself; -s hands the screen size
        // to the server.
        run.start(QStringLiteral("xvfb-run"), {QStringLiteral("-a"), QStringLiteral("-s"),
                                               QStringLiteral("-screen 0 640x480x24"), QStringLiteral(QELM_PATH)});
        ASSERT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << "start " << start << ": " << run.readAll().toStdString();
    }
}

// A program to start on a desktop that names Wayland while an X display is also there, with the
// exact title of its window.
struct OnWayland {
    const char* program;
    const char* path;
    const char* title; // of the program's window
};

void PrintTo(const OnWayland& row, std::ostream* out)
{
    *out << row.program;
}

class ProgramOnWaylandDesktop : public ::testing::TestWithParam<OnWayland> {};

TEST_P(ProgramOnWaylandDesktop, ComesUpOnX11)
{
    XvfbServer server(QSize(800, 600));
    QTemporaryDir home;
    writeMaxim(home);

    QProcessEnvironment environment = bareEnvironment(home);
    // DISPLAY names the real Xvfb; WAYLAND_DISPLAY names a socket nothing here serves, and both
    // the session type and QT_QPA_PLATFORM ask for Wayland, so a window appears only if the
    // program goes to X11.
    environment.insert(QStringLiteral("DISPLAY"), server.display());
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-kewa-absent"));
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QString::fromLatin1(GetParam().path), {});
    // Started means only launched; the window check below is what decides the test.
    ASSERT_TRUE(program.waitForStarted(5000));
    const QString title = QString::fromLatin1(GetParam().title);
    // Waits up to 20 s for a mapped window of that title; 0 means none, and the program's standard
    // error goes into the failure message.
    EXPECT_NE(waitForMappedWindow(server.display(), title, 20000), 0ul) << program.readAllStandardError().toStdString();
    // The ^ and $ anchor the pattern, so only a visible window with exactly this title is found.
    EXPECT_FALSE(xdotool(server.display(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
                     .trimmed()
                     .isEmpty());
    // Neither program ends by itself, so it is killed.
    program.kill();
    program.waitForFinished(5000);
}

// qelm's window is titled "qelm", the options window "kewa".
INSTANTIATE_TEST_SUITE_P(Programs, ProgramOnWaylandDesktop,
                         ::testing::Values(OnWayland{"qelm", QELM_PATH, "qelm"},
                                           OnWayland{"options", OPTIONS_PATH, "kewa"}),
                         [](const auto& instance) { return std::string(instance.param.program); });

} // namespace
