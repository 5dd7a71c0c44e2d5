// The music loop on the real player: a piece that ends is played again until 15 seconds
// before the end of the rest; the user's own buttons end the loop.
#include "MediaFixtures.h"
#include "RestRig.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kewa::testing {
namespace {

using media::MediaButton;
using media::MediaMode;
using media::NotifyValue;

class MusicLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString piece = folder.filePath(QStringLiteral("short.wav"));
        ASSERT_TRUE(media::testing::writeBytes(piece, media::testing::sineWav(150)));
        rig.set([&piece](store::Registry& r) {
            r.writeInteger(QStringLiteral("bj"), 3);
            r.writeInteger(QStringLiteral("xxsj"), 5);
            r.writeBool(QStringLiteral("yysj"), false);
            r.writeString(QStringLiteral("yywj[1]"), piece);
        });
        rig.start();
        tickTo(2); // the music starts at tick 2 in mode 3
        ASSERT_EQ(player().mode(), MediaMode::Playing) << player().errorText().toStdString();
    }
    void tickTo(int k)
    {
        while (rig.rest().elapsedSeconds() < k)
            rig.rest().onTick();
    }
    media::MediaPlayer& player() { return rig.rest().player(); }
    // Waits for the next end of the piece and says whether it was played again.
    bool nextEndReplays(QSignalSpy& ends)
    {
        const qsizetype seen = ends.size();
        if (!RestRig::waitUntil([&] { return ends.size() > seen; }, 10000))
            return false;
        return player().mode() == MediaMode::Playing;
    }

    QTemporaryDir folder;
    RestRig rig;
};

TEST_F(MusicLoopTest, PieceRestartsAtEachEndUntilTick284)
{
    QSignalSpy ends(&player(), &media::MediaPlayer::notified);
    EXPECT_TRUE(nextEndReplays(ends));
    EXPECT_TRUE(nextEndReplays(ends));
    tickTo(284);
    EXPECT_TRUE(nextEndReplays(ends));
    tickTo(285); // N - 15 of a 5-minute rest
    EXPECT_FALSE(nextEndReplays(ends));
    EXPECT_EQ(player().mode(), MediaMode::Stopped);
    for (const auto& end : ends)
        EXPECT_EQ(end.at(0).value<NotifyValue>(), NotifyValue::Successful);
}

TEST_F(MusicLoopTest, UsersStopIsNotUndoneByTheLoop)
{
    EXPECT_EQ(rig.rest().playerBar()->enabledButtons(),
              MediaButton::Pause | MediaButton::Stop | MediaButton::Next | MediaButton::Prev);
    QSignalSpy ends(&player(), &media::MediaPlayer::notified);
    rig.rest().playerBar()->click(MediaButton::Stop);
    EXPECT_EQ(player().mode(), MediaMode::Stopped);
    // The interrupted play reports itself aborted; the piece is left stopped.
    ASSERT_TRUE(RestRig::waitUntil([&] { return !ends.isEmpty(); }));
    EXPECT_EQ(ends.first().at(0).value<NotifyValue>(), NotifyValue::Aborted);
    EXPECT_FALSE(RestRig::waitUntil([&] { return player().mode() != MediaMode::Stopped; }, 600));
    // From now on the buttons follow the player.
    EXPECT_TRUE(rig.rest().playerBar()->autoEnable());
    EXPECT_TRUE(rig.rest().playerBar()->enabledButtons().testFlag(MediaButton::Play));
}

TEST_F(MusicLoopTest, PieceTheUserPlaysAgainIsNotLooped)
{
    QSignalSpy ends(&player(), &media::MediaPlayer::notified);
    rig.rest().playerBar()->click(MediaButton::Pause);
    ASSERT_EQ(player().mode(), MediaMode::Paused);
    rig.rest().playerBar()->click(MediaButton::Play);
    ASSERT_EQ(player().mode(), MediaMode::Playing);
    // The resumed piece plays to its end without asking to be told, so it stops there.
    EXPECT_TRUE(RestRig::waitUntil([&] { return player().mode() == MediaMode::Stopped; }));
    EXPECT_FALSE(RestRig::waitUntil([&] { return player().mode() == MediaMode::Playing; }, 600));
}

TEST(MusicStartTest, UnplayableMusicShowsTheMediaErrorAndSkipsTheRestOfThatTick)
{
    QTemporaryDir folder;
    const QString piece = folder.filePath(QStringLiteral("broken.mid"));
    ASSERT_TRUE(media::testing::writeBytes(piece, "this is no MIDI file"));
    RestRig rig;
    rig.set([&piece](store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 5);
        r.writeBool(QStringLiteral("yysj"), false);
        r.writeString(QStringLiteral("yywj[1]"), piece);
    });
    rig.start();
    for (int k = 1; k <= 4; ++k)
        rig.rest().onTick();
    ASSERT_EQ(rig.dialogs.messages.size(), 1);
    EXPECT_TRUE(rig.dialogs.messages[0].contains(piece)) << rig.dialogs.messages[0].toStdString();
    EXPECT_EQ(rig.rest().completedTicks(), 3); // tick 4 did not run to its end
    rig.tickUntilEnded();
    EXPECT_EQ(rig.rest().elapsedSeconds(), 175);
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("3"));
}

} // namespace
} // namespace kewa::testing
