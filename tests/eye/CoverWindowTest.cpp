// The cover window: its designed form, its first tick by display mode, and the close
// guard.
#include "RestRig.h"

#include "kewa/eye/RestTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <limits>

namespace kewa::testing {
namespace {

using namespace eye;

// Reads the palette's Window role rather than grabbing pixels, since the offscreen platform draws
// nothing to check.
QColor backgroundOf(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window);
}

TEST(CoverWindowTest, StartsAsTheSmallLightBlueSquareAtTheCentre)
{
    RestRig rig;
    rig.screen.size = QSize(800, 600);
    rig.start();
    rig.program->start();
    // A 130 x 64 window centred on 800 x 600 gives (800 - 130) / 2 = 335 and (600 - 64) / 2 = 268.
    EXPECT_EQ(rig.cover().geometry(), QRect(335, 268, 130, 64));
    EXPECT_EQ(backgroundOf(rig.cover()), QColor(209, 227, 245));
    EXPECT_TRUE(rig.cover().isVisible());
    EXPECT_FALSE(rig.rest().isVisible());
    EXPECT_FALSE(rig.program->board().isVisible());
    // Both tick timers already run, although only the cover is shown.
    EXPECT_TRUE(rig.cover().tickTimer()->isActive());
    EXPECT_TRUE(rig.rest().tickTimer()->isActive());
}

TEST(CoverWindowTest, IsCreamWhereTheRestScreenIs)
{
    // Both widths must give the cream cover and board.
    for (const int width : {1024, 1280}) {
        RestRig rig;
        rig.screen.size = QSize(width, 768);
        rig.start();
        EXPECT_EQ(backgroundOf(rig.cover()), QColor(255, 251, 240)) << width;
        EXPECT_EQ(backgroundOf(rig.program->board()), QColor(255, 251, 240)) << width;
    }
}

class CoverFirstTickTest : public ::testing::TestWithParam<int> {};

TEST_P(CoverFirstTickTest, ShowsTheRestScreenOverTheBoardOrTheBlueScreen)
{
    const int mode = GetParam();
    RestRig rig;
    rig.set([mode](store::Registry& r) { r.writeInteger(QStringLiteral("bj"), mode); });
    rig.start();
    rig.program->start();
    // Calling onTick directly gives exactly one tick, with no wait on the timer.
    rig.cover().onTick();
    EXPECT_EQ(rig.cover().ticks(), 1);
    // The expected split: 2, 3, 4, 5 and 7 hide the cover and show the rest and board; 0, 1 and -1
    // keep the cover, now full-screen navy with the hint as tooltip.
    if (mode >= 2) {
        EXPECT_TRUE(rig.rest().isVisible());
        EXPECT_TRUE(rig.program->board().isVisible());
        EXPECT_FALSE(rig.cover().isVisible());
    } else {
        EXPECT_FALSE(rig.rest().isVisible());
        EXPECT_FALSE(rig.program->board().isVisible());
        EXPECT_TRUE(rig.cover().isVisible());
        EXPECT_EQ(backgroundOf(rig.cover()), QColor(0, 0, 128));
        EXPECT_EQ(rig.cover().geometry(), QRect(QPoint(0, 0), rig.screen.size));
        EXPECT_EQ(rig.cover().toolTip(), QStringLiteral("为了健康请您休息完三分钟!"));
    }
    // Later ticks only count.
    const bool restShown = rig.rest().isVisible();
    rig.cover().onTick();
    rig.cover().onTick();
    EXPECT_EQ(rig.cover().ticks(), 3);
    EXPECT_EQ(rig.rest().isVisible(), restShown);
}

// 7 and -1 lie past both ends of 0 to 5 and must land on the >= 2 and < 2 sides.
INSTANTIATE_TEST_SUITE_P(Modes, CoverFirstTickTest, ::testing::Values(0, 1, 2, 3, 4, 5, 7, -1));

TEST(CoverWindowTest, BlueScreenHintLacksTheNumeralOutsideThreeToEightMinutes)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 0);
        // 10 minutes lies outside three to eight, so the expected hint has no numeral before the
        // minutes word.
        r.writeInteger(QStringLiteral("xxsj"), 10);
    });
    rig.start();
    rig.cover().onTick();
    EXPECT_EQ(rig.cover().toolTip(), QStringLiteral("为了健康请您休息完分钟!"));
}

TEST(CoverWindowTest, CloseIsRefusedUntilTheLastFiveSeconds)
{
    RestRig rig;
    rig.start();
    const int N = rig.settings().restSeconds;
    // With N of 180, ticks 174 are refused and 175 allowed, so closing opens for the last five
    // seconds.
    for (const auto& [ticks, allowed] : {std::pair{0, false}, {N - 6, false}, {N - 5, true}, {N, true}}) {
        rig.cover().setTicks(ticks);
        EXPECT_EQ(rig.cover().mayClose(), allowed) << ticks;
    }

    rig.cover().setTicks(10);
    QCloseEvent refused;
    // An early close is ignored, not accepted, and the rest keeps running.
    QCoreApplication::sendEvent(&rig.cover(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(rig.ended());

    rig.cover().setTicks(N - 5);
    QCloseEvent allowed;
    QCoreApplication::sendEvent(&rig.cover(), &allowed);
    // An accepted close ends the rest and frees both the keyboard and the pointer.
    EXPECT_TRUE(allowed.isAccepted());
    EXPECT_TRUE(rig.ended());
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

TEST(CoverWindowTest, CloseIsRefusedAsUsualWhenTheRestLengthIsTheSmallestInteger)
{
    RestRig rig;
    // The minimum / 60 - 1 is -35791395 minutes; times 60 gives -2147483700, past what qint32
    // holds, and the settings must come out as 180 seconds.
    rig.set([](store::Registry& r) { r.writeInteger(QStringLiteral("xxsj"), std::numeric_limits<qint32>::min() / 60 - 1); });
    rig.start();
    ASSERT_EQ(rig.settings().restSeconds, 180);
    EXPECT_FALSE(rig.cover().mayClose());
}

} // namespace
} // namespace kewa::testing
