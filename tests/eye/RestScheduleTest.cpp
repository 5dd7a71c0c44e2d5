// A whole rest driven tick by tick through the rest screen's handler, for two rest
// lengths and every display mode: what the desktop, the motto line, the bell, the
// screen saver, the player and the progress bar saw after each tick.
#include "FakeHack.h"
#include "RestRig.h"

#include "kewa/eye/RestScreenSaver.h"

#include "kewa/media/MediaPlayer.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kewa::testing {
namespace {

using namespace eye;

// The state the desktop and the rest screen showed just after one tick. beeps and
// screenSaverStarts count only what that tick added: the beeper's increase and the hack ids not
// seen on any earlier tick.
struct TickRecord {
    bool confined;
    bool keyboardBlocked;
    QString motto;
    int beeps;
    int screenSaverStarts;
    bool playerShown;
    bool musicPlaying;
    int progress;
};

// minutes goes to "xxsj" and mode to "bj" before start(); numeral is the word the mottos and the
// completion record must show for that length.
struct Case {
    int minutes;
    int mode;
    const char* numeral;
};

// Names a case by its rest length in seconds and its mode, so Case{5, 3} becomes "N300_mode3",
// matching the N used in the test names.
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return "N" + std::to_string(info.param.minutes * 60) + "_mode" + std::to_string(info.param.mode);
}

// The whole rest runs in SetUp, so each TEST_P only reads the recorded ticks and the rig's final
// state.
class RestScheduleTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        // The fake hack's path goes in as the screen saver, so modes 4 and 5 start real processes
        // that can be counted and waited on.
        rig.set([this](store::Registry& r) {
            r.writeInteger(QStringLiteral("xxsj"), GetParam().minutes);
            r.writeInteger(QStringLiteral("bj"), GetParam().mode);
            r.writeString(QStringLiteral("pmbh"), hack.path());
        });
        rig.start();
        // N is the rest length as loaded, for example 180 for three minutes; every expected tick
        // below is written against it.
        N = rig.settings().restSeconds;
        // Records are keyed by elapsedSeconds after each onTick(), so a tick that left the count
        // unchanged would overwrite the record before it.
        while (!rig.ended()) {
            const int beepsBefore = rig.beeper.beeps;
            rig.rest().onTick();
            const int k = rig.rest().elapsedSeconds();
            // A new hack starts once the one before has gone.
            eye::RestScreenSaver* saver = rig.rest().screenSaver();
            // Waits until the saver has finished starting before reading running(), so a hack
            // launched on this tick is counted on this tick rather than the next.
            ASSERT_TRUE(RestRig::waitUntil([saver] { return !saver->isStarting(); }));
            int newHacks = 0;
            // insert(...).second is true only for an id not seen before, so a hack still running
            // from an earlier start adds nothing here.
            for (const qint64 id : saver->running())
                newHacks += hacks.insert(id).second;
            ticks[k] = TickRecord{rig.pointer.confined,
                                  rig.keyboard.blocked,
                                  rig.rest().motto()->text(),
                                  rig.beeper.beeps - beepsBefore,
                                  newHacks,
                                  !rig.rest().playerBar()->isHidden(),
                                  rig.rest().player().mode() == media::MediaMode::Playing,
                                  rig.rest().progress()->value()};
            // If the elapsed count passes N without the program ending, this fatal failure ends
            // SetUp instead of ticking forever.
            ASSERT_LE(k, N) << "the rest did not end";
        }
    }

    // Returns the matching tick numbers in order, so the result compares directly with a set built
    // by range().
    std::set<int> ticksWhere(const std::function<bool(const TickRecord&)>& test) const
    {
        std::set<int> found;
        for (const auto& [k, record] : ticks)
            if (test(record))
                found.insert(k);
        return found;
    }

    // Inclusive at both ends: range(4, 9) is {4, 5, 6, 7, 8, 9}, and range(162, 172, 2) is {162,
    // 164, ..., 172}. It is empty when from > to.
    static std::set<int> range(int from, int to, int step = 1)
    {
        std::set<int> values;
        for (int k = from; k <= to; k += step)
            values.insert(k);
        return values;
    }

    FakeHack hack;
    RestRig rig;
    int N = 0;
    std::map<int, TickRecord> ticks;
    std::set<qint64> hacks;
};

// The rest ends six ticks short of N, and the bar, whose maximum is N, stops one below that. For N
// = 300 the last record is tick 294 and the bar shows 293. Keyboard and pointer are both released
// by then.
TEST_P(RestScheduleTest, EndsAtTickNMinus6WithTheProgressAtNMinus7)
{
    EXPECT_EQ(ticks.rbegin()->first, N - 6);
    EXPECT_EQ(rig.rest().progress()->maximum(), N);
    EXPECT_EQ(rig.rest().progress()->value(), N - 7);
    EXPECT_EQ(ticks.at(1).progress, 1);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

TEST_P(RestScheduleTest, PointerIsConfinedFromTick4ToNMinus13)
{
    // For N = 180 the pointer is confined on ticks 4 to 167. The expected rectangle is the
    // window's place plus (4, 23) plus Label2's place (144, 360), which gives (328, 503) at 1024 ×
    // 768.
    EXPECT_EQ(ticksWhere([](const TickRecord& r) { return r.confined; }), range(4, N - 13));
    // Every confinement is Label2's rectangle on the screen (1024 wide: window at 180, 120).
    for (const QRect& rect : rig.pointer.confinements)
        EXPECT_EQ(rect, QRect(180 + 4 + 144, 120 + 23 + 360, 342, 74));
}

TEST_P(RestScheduleTest, KeyboardIsBlockedFromSetUpUntilNMinus10)
{
    EXPECT_EQ(rig.keyboard.blocks, 1);
    // One block covers the whole rest. The first recorded tick already shows it, and ticks 1 to N
    // − 11 are blocked, so the keyboard is free from tick N − 10.
    EXPECT_EQ(ticksWhere([](const TickRecord& r) { return r.keyboardBlocked; }), range(1, N - 11));
}

TEST_P(RestScheduleTest, MottosChangeOnTheirTicks)
{
    // The user's texts as written out, marks and blanks included.
    const QString numeral = QString::fromUtf8(GetParam().numeral);
    const QString designed = QStringLiteral("www.tovana.example Tovana程序！");
    // expected holds only the ticks where the text changes.
    std::map<int, QString> expected;
    for (int k = 1; k <= 5; ++k)
        expected[k] = designed;
    for (int k : {8, 12, 16})
        expected[k] = QStringLiteral("身体乃本钱,自当多珍重！");
    // The case's numeral is set inside this motto, so the text differs between the three- and
    // five-minute cases.
    for (int k : {10, 14, 18})
        expected[k] = QStringLiteral("万事君莫急,悠哉") + numeral + QStringLiteral("分钟！");
    // These two mottos are placed from the end of the rest: for N = 300 they fall on ticks 282,
    // 286, 290 and 284, 288, 292.
    for (int k : {N - 18, N - 14, N - 10})
        expected[k] = QStringLiteral("读书莫畏难,攻城莫畏艰！");
    for (int k : {N - 16, N - 12, N - 8})
        expected[k] = QStringLiteral("科学有险阻,苦战能过关！");

    // shown carries the last change forward, so a tick between changes, such as 9, must still show
    // the text set at tick 8.
    QString shown = designed;
    for (const auto& [k, record] : ticks) {
        if (expected.count(k))
            shown = expected[k];
        EXPECT_EQ(record.motto, shown) << "tick " << k;
    }
}

TEST_P(RestScheduleTest, BeepsOnlyOnTheBlueScreen)
{
    std::set<int> expected;
    // Only modes 0 and 1 beep, once on each even tick from 6 to 18 and from N − 18 to N − 8. For N
    // = 180 the second run is ticks 162 to 172.
    if (GetParam().mode < 2) {
        expected = {6, 8, 10, 12, 14, 16, 18};
        expected.merge(range(N - 18, N - 8, 2));
    }
    EXPECT_EQ(ticksWhere([](const TickRecord& r) { return r.beeps == 1; }), expected);
    EXPECT_TRUE(ticksWhere([](const TickRecord& r) { return r.beeps > 1; }).empty());
}

TEST_P(RestScheduleTest, ScreenSaverStartsEveryTenthTickFrom17To177InModes4And5)
{
    std::set<int> expected;
    // Starts fall on ticks 17, 27, …, 177, but only up to the last tick, N − 6. N = 180 keeps 16
    // of them (tick 177 is past 174), and N = 300 keeps all 17.
    if (GetParam().mode > 3)
        for (int k : range(17, 177, 10))
            if (k <= N - 6)
                expected.insert(k);
    EXPECT_EQ(ticksWhere([](const TickRecord& r) { return r.screenSaverStarts == 1; }), expected);
    EXPECT_TRUE(ticksWhere([](const TickRecord& r) { return r.screenSaverStarts > 1; }).empty());
    // The last hack went with the rest.
    EXPECT_FALSE(rig.rest().screenSaver()->isShowing());
    // Waits for every hack seen during the rest to exit, not just the last one.
    for (const qint64 id : hacks)
        EXPECT_TRUE(RestRig::waitUntil([id] { return !processAlive(id); }));
}

TEST_P(RestScheduleTest, MusicPlaysFromTheModesStartTickToItsStopTick)
{
    std::set<int> playerShown, playing;
    switch (GetParam().mode) {
    // Only the odd modes play music. Mode 1 shows the bar at tick 20 and plays from tick 22 until
    // N − 12. Mode 3 shows it from tick 1 and mode 5 from tick 2, and both play until the rest's
    // last tick.
    case 1: playerShown = range(20, N - 12); playing = range(22, N - 12); break;
    case 3: playerShown = range(1, N - 6); playing = range(2, N - 6); break;
    case 5: playerShown = range(2, N - 6); playing = range(4, N - 6); break;
    default: break;
    }
    EXPECT_EQ(ticksWhere([](const TickRecord& r) { return r.playerShown; }), playerShown);
    EXPECT_EQ(ticksWhere([](const TickRecord& r) { return r.musicPlaying; }), playing);
    // Any message box raised during the rest fails the test, and its text is printed.
    EXPECT_TRUE(rig.dialogs.messages.isEmpty()) << rig.dialogs.messages.join(u'\n').toStdString();
}

TEST_P(RestScheduleTest, CompletionRecordIsWrittenInTheStore)
{
    // After a complete rest, "zduan" is cleared, "tczt" reads "3", the newest record names the
    // length with the case's numeral and the fixed clock's time, and "chg" and "zhen" both read 1.
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan")));
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("3"));
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[0]")),
              QStringLiteral("完整休息") + QString::fromUtf8(GetParam().numeral) + QStringLiteral("分钟"));
    EXPECT_EQ(rig.store.text(QStringLiteral("jls[0]")), QStringLiteral("04-04-22 15:10"));
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 1);
    EXPECT_EQ(rig.store.integer(QStringLiteral("zhen")), 1);
    // The program reports its ending exactly once.
    EXPECT_EQ(rig.endings, 1);
}

// Twelve cases: both rest lengths crossed with modes 0 to 5.
INSTANTIATE_TEST_SUITE_P(AllModes, RestScheduleTest,
                         ::testing::Values(Case{3, 0, "三"}, Case{3, 1, "三"}, Case{3, 2, "三"}, Case{3, 3, "三"},
                                           Case{3, 4, "三"}, Case{3, 5, "三"}, Case{5, 0, "五"}, Case{5, 1, "五"},
                                           Case{5, 2, "五"}, Case{5, 3, "五"}, Case{5, 4, "五"}, Case{5, 5, "五"}),
                         caseName);

} // namespace
} // namespace kewa::testing
