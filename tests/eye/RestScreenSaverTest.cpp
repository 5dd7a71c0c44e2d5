// The rest's screen saver with a real (stand-in) hack process: the window it draws in,
// one hack at a time, input that ends it as a screen saver ends, and no hack left once
// the rest is over, however it ends.
#include "FakeHack.h"
#include "RestRig.h"

#include "kewa/eye/RestScreenSaver.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <set>

namespace kewa::testing {
namespace {

using eye::RestScreenSaver;

class RestScreenSaverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.set([this](store::Registry& r) {
            r.writeInteger(QStringLiteral("bj"), 4);
            r.writeString(QStringLiteral("pmbh"), hack.path());
        });
        rig.start();
        saver = rig.rest().screenSaver();
    }

    // Ticks to the first start of the screen saver and waits until its hack runs.
    qint64 tickToTheFirstStart()
    {
        while (rig.rest().elapsedSeconds() < 17)
            rig.rest().onTick();
        EXPECT_TRUE(saver->isShowing());
        EXPECT_EQ(saver->running().size(), 1);
        const qint64 id = saver->running().value(0);
        EXPECT_TRUE(RestRig::waitUntil([&] { return !hack.argumentsOf(id).isEmpty(); }));
        return id;
    }

    FakeHack hack;
    RestRig rig;
    RestScreenSaver* saver = nullptr;
};

TEST_F(RestScreenSaverTest, HackDrawsIntoAFullScreenWindowOfOursOnTop)
{
    const qint64 id = tickToTheFirstStart();
    QWidget* window = saver->window();
    EXPECT_EQ(hack.argumentsOf(id), QStringLiteral("-window-id %1").arg(window->winId()));
    EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(processAlive(id));
}

TEST_F(RestScreenSaverTest, EachStartEndsTheHackBeforeAndNeverRunsTwo)
{
    std::set<qint64> seen{tickToTheFirstStart()};
    while (rig.rest().elapsedSeconds() < 47) {
        rig.rest().onTick();
        // Until the new hack runs, at most one hack is alive at any look.
        ASSERT_TRUE(RestRig::waitUntil([&] {
            for (const qint64 id : saver->running())
                seen.insert(id);
            int alive = 0;
            for (const qint64 id : seen)
                alive += processAlive(id);
            EXPECT_LE(alive, 1);
            return !saver->isStarting() && saver->running().size() == 1 && processAlive(saver->running().value(0));
        }));
    }
    EXPECT_EQ(seen.size(), 4u); // ticks 17, 27, 37 and 47
    EXPECT_TRUE(saver->isShowing());
}

struct Input {
    const char* name;
    std::function<void(RestRig&, QWidget* saverWindow)> send;
};

const Input kEndingInput[] = {
    {"PointerMotion",
     [](RestRig&, QWidget* window) {
         const QPointF place = QCursor::pos() + QPointF(3, 2);
         QMouseEvent move(QEvent::MouseMove, window->mapFromGlobal(place), place, Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
         QCoreApplication::sendEvent(window, &move);
     }},
    {"EscOnTheRestScreen", [](RestRig& rig, QWidget*) { QTest::keyClick(&rig.rest(), Qt::Key_Escape); }},
    {"Click", [](RestRig&, QWidget* window) { QTest::mouseClick(window, Qt::LeftButton); }},
};

class EndingInput : public RestScreenSaverTest, public ::testing::WithParamInterface<Input> {};

TEST_P(EndingInput, EndsTheSaverAndItsHackAndDoesNothingElse)
{
    const qint64 id = tickToTheFirstStart();
    GetParam().send(rig, saver->window());
    EXPECT_FALSE(saver->isShowing());
    EXPECT_TRUE(RestRig::waitUntil([&] { return !processAlive(id) && saver->running().isEmpty(); }));
    EXPECT_TRUE(rig.rest().passwordBox()->isHidden()); // the key went to the saver alone
    // The next start brings it back.
    while (rig.rest().elapsedSeconds() < 27)
        rig.rest().onTick();
    EXPECT_TRUE(saver->isShowing());
}

INSTANTIATE_TEST_SUITE_P(Input, EndingInput, ::testing::ValuesIn(kEndingInput),
                         [](const ::testing::TestParamInfo<Input>& row) { return std::string(row.param.name); });

TEST_F(RestScreenSaverTest, PointerAtRestLeavesItRunning)
{
    tickToTheFirstStart();
    const QPointF place = QCursor::pos();
    QMouseEvent move(QEvent::MouseMove, saver->window()->mapFromGlobal(place), place, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(saver->window(), &move);
    EXPECT_TRUE(saver->isShowing());
}

TEST_F(RestScreenSaverTest, HackThatCannotRunTakesTheWindowDown)
{
    saver->start(QStringLiteral("/nonexistent/hack"));
    EXPECT_TRUE(RestRig::waitUntil([&] { return !saver->isShowing() && saver->running().isEmpty(); }));
    saver->start(QString()); // no screen saver chosen
    EXPECT_FALSE(saver->isShowing());
}

struct Ending {
    const char* name;
    std::function<void(RestRig&)> end;
};

const Ending kEndings[] = {
    {"Complete", [](RestRig& rig) { rig.tickUntilEnded(); }},
    {"Password", [](RestRig& rig) { rig.rest().passwordBox()->setText(QStringLiteral("580742")); }},
    // SIGTERM ends the event loop, and the program is taken down with its windows.
    {"Terminated", [](RestRig& rig) { rig.program.reset(); }},
};

class RestEnding : public RestScreenSaverTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RestEnding, LeavesNoHackBehind)
{
    const qint64 id = tickToTheFirstStart();
    GetParam().end(rig);
    if (rig.program) {
        EXPECT_TRUE(rig.ended());
        EXPECT_FALSE(saver->isShowing());
        EXPECT_TRUE(RestRig::waitUntil([&] { return !processAlive(id); }));
    } else {
        EXPECT_FALSE(processAlive(id)); // gone before the program was
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, RestEnding, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending>& row) { return std::string(row.param.name); });

} // namespace
} // namespace kewa::testing
