// The `options` program on an X server of its own, with and without a window manager:
// the window is dragged by its caption strip with xdotool and must stay where the
// button was released, however the pointer moves afterwards; a second start of the
// program brings the open window to the front instead of opening another.
#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

namespace {

using namespace kewa::testing;

// Polls every 20 ms on the calling thread, with no event loop; the window belongs to another
// process, so nothing here needs one. The condition is tested before the deadline, so even a zero
// timeout checks it once.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 10000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Formats a geometry as "x,y wxh" for failure messages, for example "198,128 491x346", or as "no
// window" when none was found.
std::string describe(const std::optional<QRect>& rect)
{
    if (!rect)
        return "no window";
    return std::to_string(rect->x()) + "," + std::to_string(rect->y()) + " " + std::to_string(rect->width()) + "x"
           + std::to_string(rect->height());
}

struct Desktop {
    const char* name;
    bool windowManager;
};

// gtest uses this overload to print a parameter by its name in failure output.
void PrintTo(const Desktop& desktop, std::ostream* out)
{
    *out << desktop.name;
}

class CaptionDragOnScreen : public ::testing::TestWithParam<Desktop> {
protected:
    void SetUp() override
    {
        // Each test gets a fresh 1024x768 X server, so window placement and stacking from an
        // earlier case cannot carry over.
        m_server = std::make_unique<XvfbServer>(QSize(1024, 768));
        // Only the Openbox row starts a window manager. BareServer runs with none.
        if (GetParam().windowManager)
            m_openbox = std::make_unique<OpenboxSession>(m_server->display());

        QProcessEnvironment environment = m_server->environment();
        // KEWA_STORE points the program at this test's temporary store. SecondStart relies on this
        // to start a second copy on the same store.
        environment.insert(QStringLiteral("KEWA_STORE"), m_store.path());
        m_options.setProcessEnvironment(environment);
        // ForwardedChannels sends the program's output to the test's own output, so nothing is
        // left to read back from m_options.
        m_options.setProcessChannelMode(QProcess::ForwardedChannels);
        m_options.start(QStringLiteral(OPTIONS_PATH), {});
        ASSERT_TRUE(m_options.waitForStarted(5000));
        // Waits up to 20 s for a mapped window named "kewa". A result of 0 means no such window
        // appeared.
        m_window = waitForMappedWindow(display(), QStringLiteral("kewa"), 20000);
        ASSERT_NE(m_window, 0ul) << "no settings window";
    }

    void TearDown() override
    {
        // TearDown kills the program only while it still runs; a program that already exited needs
        // nothing more.
        if (m_options.state() != QProcess::NotRunning) {
            m_options.kill();
            m_options.waitForFinished(5000);
        }
    }

    QString display() const { return m_server->display(); }
    std::optional<QRect> geometry() const { return windowGeometry(display(), m_window); }
    void pointer(const QString& action, const QStringList& arguments = {})
    {
        xdotool(display(), QStringList{action} + arguments);
    }
    void moveTo(const QPoint& at)
    {
        pointer(QStringLiteral("mousemove"), {QString::number(at.x()), QString::number(at.y())});
    }
    QImage shot(const QRect& area) const { return grabScreen(display()).copy(area); }

    std::unique_ptr<XvfbServer> m_server;
    std::unique_ptr<OpenboxSession> m_openbox;
    TempStore m_store;
    QProcess m_options;
    unsigned long m_window = 0;
};

// Both constants are offsets from the window's top-left corner, so they are translated by the
// window's position before use.
constexpr QPoint kOnCaption(80 + 150, 6);                // on the caption strip, beside its text
constexpr QRect kPictureButton(80 + 81, 24 + 3, 30, 20); // SpeedButton3 in the window

TEST_P(CaptionDragOnScreen, WindowFollowsWhileHeldAndStaysWhereReleased)
{
    // The exact expected first geometry. Waiting for it also waits out a window manager's own
    // placement before the screen is grabbed.
    const QRect start(198, 128, 491, 346);
    ASSERT_TRUE(waitUntil([&] { return geometry() == start; })) << describe(geometry());
    // How the picture page's button looks with the pointer away from it.
    const QImage restingButton = shot(kPictureButton.translated(start.topLeft()));

    // The pointer presses on the caption strip and then makes two relative moves of 20,15. The
    // window should be at offsets 20,15 and then 40,30, that is at 218,143 and then at 238,158.
    moveTo(start.topLeft() + kOnCaption);
    pointer(QStringLiteral("mousedown"), {QStringLiteral("1")});
    for (const QPoint& held : {QPoint(20, 15), QPoint(40, 30)}) {
        pointer(QStringLiteral("mousemove_relative"), {QStringLiteral("20"), QStringLiteral("15")});
        EXPECT_TRUE(waitUntil([&] { return geometry() == start.translated(held); }, 5000))
            << "pointer moved by " << held.x() << "," << held.y() << "; window at " << describe(geometry());
    }
    pointer(QStringLiteral("mouseup"), {QStringLiteral("1")});
    // Read straight after the release, before any further pointer move.
    const std::optional<QRect> released = geometry();
    ASSERT_TRUE(released);

    // With the button up, the pointer goes over the picture page's button. What shows there
    // changes once the pointer's move has been dealt with: the button's hover frame, or
    // whatever is there after a drag carried the window along.
    const QRect button = kPictureButton.translated(released->topLeft());
    // This is the move that would drag the window along if the drag outlived the release. Waiting
    // for the pixels at the button to change makes sure the move was handled before the geometry
    // is compared.
    moveTo(button.center());
    EXPECT_TRUE(waitUntil([&] { return shot(button) != restingButton; }, 5000)) << "nothing changed at the button";
    EXPECT_TRUE(geometry() == released) << "released at " << describe(released) << ", now at " << describe(geometry());
}

// The lambda turns each row's name into its test name, giving BareServer and Openbox.
INSTANTIATE_TEST_SUITE_P(Desktops, CaptionDragOnScreen,
                         ::testing::Values(Desktop{"BareServer", false}, Desktop{"Openbox", true}),
                         [](const auto& row) { return std::string(row.param.name); });

// Inherits SetUp, so the first program is already running on m_store when a test body starts.
class SecondStart : public CaptionDragOnScreen {
protected:
    QList<unsigned long> settingsWindows() const
    {
        QList<unsigned long> windows;
        // Lists only visible windows whose name is exactly "kewa". xdotool prints one window id
        // per line.
        const QString found = xdotool(display(), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                  QStringLiteral("--name"), QStringLiteral("^kewa$")});
        for (const QString& id : found.split(u'\n', Qt::SkipEmptyParts))
            windows << id.toULong();
        return windows;
    }
    // Uses the same display as the first program, with the chosen store.
    QProcessEnvironment environmentFor(const TempStore& store) const
    {
        QProcessEnvironment environment = m_server->environment();
        environment.insert(QStringLiteral("KEWA_STORE"), store.path());
        return environment;
    }
};

TEST_P(SecondStart, BringsTheOpenWindowToTheFrontAndLeaves)
{
    // Another store's window opens over the first: each store has a window of its own.
    TempStore otherStore;
    QProcess other;
    other.setProcessEnvironment(environmentFor(otherStore));
    other.start(QStringLiteral(OPTIONS_PATH), {});
    // Two visible windows show that a program on a different store opens a window of its own
    // instead of handing over.
    ASSERT_TRUE(waitUntil([&] { return settingsWindows().size() == 2; }, 20000));
    // covering is whichever of the two listed windows is not m_window: index 1 when m_window is at
    // index 0, index 0 otherwise.
    const unsigned long covering = settingsWindows().value(settingsWindows().indexOf(m_window) == 0 ? 1 : 0);
    // The first window has to be covered before the second start, or a raise afterwards could not
    // be told apart from no raise.
    ASSERT_TRUE(waitUntil([&] { return isStackedAbove(display(), covering, m_window) == true; }));
    // Only a window manager can minimize. With one, the second start must also make the window
    // viewable again, not only raise it.
    if (GetParam().windowManager) {
        xdotool(display(), {QStringLiteral("windowminimize"), QString::number(m_window)});
        ASSERT_TRUE(waitUntil([&] { return !isViewable(display(), m_window); }));
    }

    QProcess second;
    second.setProcessEnvironment(environmentFor(m_store));
    second.start(QStringLiteral(OPTIONS_PATH), {});
    // The start on m_store must exit on its own within 20 s with exit code 0. Its standard error
    // goes into the failure message.
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start stays";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    EXPECT_TRUE(waitUntil([&] {
        return isViewable(display(), m_window) && isStackedAbove(display(), m_window, covering) == true;
    })) << "the open window did not come to the front";
    // The count is still two, so the second start opened no window, and the first program keeps
    // running.
    EXPECT_EQ(settingsWindows().size(), 2);
    EXPECT_EQ(m_options.state(), QProcess::Running);
    other.kill();
    other.waitForFinished(5000);
}

INSTANTIATE_TEST_SUITE_P(Desktops, SecondStart,
                         ::testing::Values(Desktop{"BareServer", false}, Desktop{"Openbox", true}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
