// How a rest comes to its end: the completion record, a store that refuses it, the
// clock correction in its stamp, and a rest whose settings could not be loaded.
#include "RestRig.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace kewa::testing {
namespace {

TEST(RestEndTest, CompletionStampCarriesTheClockCorrectionAndReplacesTheDeposit)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeDateTime(QStringLiteral("sc"), -0.5); // twelve hours back
        r.writeString(QStringLiteral("jl[0]"), QStringLiteral("约定休息后工作"));
        r.writeString(QStringLiteral("jl[1]"), QStringLiteral("filed"));
        r.writeInteger(QStringLiteral("chg"), 41);
    });
    rig.start();
    rig.tickUntilEnded();
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[0]")), QStringLiteral("完整休息三分钟"));
    EXPECT_EQ(rig.store.text(QStringLiteral("jls[0]")), QStringLiteral("04-04-22 03:10"));
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[1]")), QStringLiteral("filed"));
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 42);
    EXPECT_EQ(rig.settings().CompleteRests, 42);
}

TEST(RestEndTest, ProgramStillEndsWhenTheStoreRefusesTheRecord)
{
    RestRig rig;
    rig.start();
    rig.refuseWrites(QStringLiteral("tczt"));
    rig.tickUntilEnded();
    EXPECT_TRUE(rig.ended());
    EXPECT_EQ(rig.dialogs.messages, QStringList{QStringLiteral("Failed to set data for 'tczt'")});
    EXPECT_EQ(rig.rest().ElapsedSeconds, 174);
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan"))); // written before the refusal
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 0);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

TEST(RestEndTest, StoreWithoutBjShowsTheErrorFreesTheDesktopAndEnds)
{
    qputenv("KEWA_TICK_MS", "10");
    RestRig rig;
    rig.store.remove(QStringLiteral("bj"));
    rig.start();
    qunsetenv("KEWA_TICK_MS");
    EXPECT_EQ(rig.dialogs.messages, QStringList{QStringLiteral("Failed to get data for 'bj'")});
    EXPECT_EQ(rig.settings().RestSeconds, 0);
    EXPECT_TRUE(rig.settings().ExitPassword.isEmpty());
    EXPECT_EQ(rig.keyboard.blocks, 1); // blocked at the set-up, as in every rest
    rig.program->Start();
    ASSERT_TRUE(RestRig::waitUntil([&] { return rig.ended(); }));
    EXPECT_EQ(rig.rest().ElapsedSeconds, 1);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
    EXPECT_TRUE(rig.pointer.confinements.isEmpty());
    EXPECT_FALSE(rig.rest().isVisible()); // gone before the cover's first tick showed it
    EXPECT_FALSE(rig.cover().isVisible());
    // Loading stopped before the run was counted; nothing else is written.
    EXPECT_EQ(rig.store.integer(QStringLiteral("zhen")), 0);
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan")));
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QString());
}

TEST(RestEndTest, WholeRestOnItsOwnTimers)
{
    qputenv("KEWA_TICK_MS", "2");
    RestRig rig;
    rig.start();
    qunsetenv("KEWA_TICK_MS");
    rig.program->Start();
    ASSERT_TRUE(RestRig::waitUntil([&] { return rig.ended(); }, 30000));
    EXPECT_EQ(rig.rest().ElapsedSeconds, 174);
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("3"));
    EXPECT_GE(rig.cover().CoverTicks, 1);
    EXPECT_FALSE(rig.rest().Timer1->isActive());
    EXPECT_FALSE(rig.cover().Timer1->isActive());
    EXPECT_FALSE(rig.program->Board().Timer1->isActive());
}

TEST(RestEndTest, ReleasesTheDesktopWhenTheProgramGoesAway)
{
    RestRig rig;
    rig.start();
    for (int i = 0; i < 10; ++i)
        rig.rest().Timer1Timer();
    ASSERT_TRUE(rig.keyboard.blocked);
    ASSERT_TRUE(rig.pointer.confined);
    rig.program.reset();
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

TEST(MessageLineTest, MissingPictureAndMusicLeaveTheMusicMessageUntilTick40)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeBool(QStringLiteral("yysj"), false);
        r.writeString(QStringLiteral("tpwj[1]"), QStringLiteral("/nowhere/lake.jpg"));
        r.writeString(QStringLiteral("yywj[1]"), QStringLiteral("/nowhere/rain.mid"));
    });
    rig.start();
    EXPECT_EQ(rig.rest().Label3->text(), QStringLiteral("注意!您选的第1首音乐不存在,这是应急替换音乐"));
    for (int k = 1; k < 40; ++k)
        rig.rest().Timer1Timer();
    EXPECT_FALSE(rig.rest().Label3->text().isEmpty());
    rig.rest().Timer1Timer();
    EXPECT_TRUE(rig.rest().Label3->text().isEmpty());
}

TEST(MessageLineTest, MissingPictureAloneShowsThePictureMessage)
{
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeBool(QStringLiteral("yybj"), false);
    });
    rig.start();
    EXPECT_EQ(rig.rest().Label3->text(), QStringLiteral("注意!您选的第1幅图片不存在,这是应急替换图片"));
}

} // namespace
} // namespace kewa::testing
