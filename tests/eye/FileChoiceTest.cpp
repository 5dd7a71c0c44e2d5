// The choice of the picture and the music file: first hour, random, sequential, and the
// stand-by file with its message when the chosen file is missing.
#include "kewa/eye/FileChoice.h"

#include <gtest/gtest.h>

#include <set>

namespace kewa::testing {
namespace {

using eye::ChosenFile;
using eye::MediaKind;

// kHour is one hour in milliseconds, the unit of the 32-bit uptime.
const QString kFallback = QStringLiteral("/install/2.jpg");
constexpr quint32 kHour = 3600u * 1000u;

// Entry i is /pictures/i.jpg, so a chosen path shows its entry number.
std::array<QString, 10> everyEntry()
{
    std::array<QString, 10> files;
    for (int i = 0; i < 10; ++i)
        files[size_t(i)] = QStringLiteral("/pictures/%1.jpg").arg(i);
    return files;
}

// Defaults: a sequential picture choice in the fifth hour of uptime, run 1, with nothing missing;
// choose treats only paths in missing as absent and returns draw as the random value.
struct Choice {
    MediaKind kind = MediaKind::Picture;
    std::array<QString, 10> files = everyEntry();
    bool first = false;
    bool random = false;
    int runNumber = 1;
    quint32 uptime = 5 * kHour;
    int draw = 0;
    std::set<QString> missing;

    ChosenFile choose() const
    {
        return eye::chooseFile({kind, files, first, random, runNumber, uptime, kFallback,
                                [this](const QString& path) { return !missing.count(path); },
                                [this] { return draw; }});
    }
};

TEST(FileChoiceTest, SequentialChoiceTakesTheRunNumbersLastDigit)
{
    // The entry is the run number modulo 10: 1 gives 1, 10 gives 0, 125 gives 5, 1999 gives 9.
    for (const auto& [run, entry] : {std::pair{1, 1}, {10, 0}, {125, 5}, {1999, 9}}) {
        Choice choice;
        choice.runNumber = run;
        EXPECT_EQ(choice.choose().path, QStringLiteral("/pictures/%1.jpg").arg(entry)) << run;
    }
}

TEST(FileChoiceTest, RandomChoiceTakesTheDraw)
{
    Choice choice;
    choice.random = true;
    choice.draw = 7;
    choice.runNumber = 3;
    EXPECT_EQ(choice.choose().entry, 7);
}

// Five thousand draws make a missed value in 0 to 8 very unlikely; the set must equal 0 to 8
// exactly, so a single 9 fails.
TEST(FileChoiceTest, RandomDrawsCoverZeroToEightAndNeverNine)
{
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i)
        seen.insert(eye::randomEntry());
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// Inside the first hour the first flag beats the random draw; from exactly kHour, or without the
// flag, the draw of 4 is used.
TEST(FileChoiceTest, FirstEntryInTheFirstHourWhenTheFirstFlagIsSet)
{
    Choice choice;
    choice.first = true;
    choice.random = true;
    choice.draw = 4;
    choice.runNumber = 7;
    choice.uptime = kHour - 1;
    EXPECT_EQ(choice.choose().entry, 0);
    choice.uptime = kHour; // the second hour has begun
    EXPECT_EQ(choice.choose().entry, 4);
    choice.uptime = kHour - 1;
    choice.first = false;
    EXPECT_EQ(choice.choose().entry, 4);
}

TEST(FileChoiceTest, UptimeIsTheWrappingThirtyTwoBitCount)
{
    Choice choice;
    choice.first = true;
    choice.runNumber = 6;
    // 0xFFFFFFFF ms is used as is, not wrapped to a small value, so the first-hour rule does not
    // apply and run 6 gives entry 6.
    choice.uptime = 0xFFFFFFFFu; // 49.7 days: not the first hour
    EXPECT_EQ(choice.choose().entry, 6);
}

struct MissingCase {
    MediaKind kind;
    bool firstHour;
    int run;
    bool emptyEntry;
    const char* message;
};

class MissingFileTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingFileTest, FallbackStandsInWithItsMessage)
{
    const MissingCase& c = GetParam();
    Choice choice;
    choice.kind = c.kind;
    choice.first = c.firstHour;
    choice.uptime = c.firstHour ? 0 : 5 * kHour;
    choice.runNumber = c.run;
    // Mirrors the chooser: entry 0 in the first hour, else run modulo 10, so run 13 gives 3 and
    // run 20 gives 0.
    const int entry = c.firstHour ? 0 : c.run % 10;
    // An empty entry and a missing file must both give the fallback path and the same message
    // form.
    if (c.emptyEntry)
        choice.files[size_t(entry)].clear();
    else
        choice.missing.insert(choice.files[size_t(entry)]);
    const ChosenFile chosen = choice.choose();
    EXPECT_EQ(chosen.path, kFallback);
    EXPECT_EQ(chosen.message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MissingFileTest,
    ::testing::Values(MissingCase{MediaKind::Picture, true, 3, false, "注意!您选的首幅图片不存在,这是应急替换图片"},
                      MissingCase{MediaKind::Picture, false, 13, false, "注意!您选的第3幅图片不存在,这是应急替换图片"},
                      MissingCase{MediaKind::Picture, false, 20, true, "注意!您选的第0幅图片不存在,这是应急替换图片"},
                      MissingCase{MediaKind::Music, true, 3, true, "注意!您选的首播音乐不存在,这是应急替换音乐"},
                      MissingCase{MediaKind::Music, false, 8, false, "注意!您选的第8首音乐不存在,这是应急替换音乐"}));

TEST(FileChoiceTest, ExistingFileGivesNoMessage)
{
    Choice choice;
    choice.runNumber = 2;
    const ChosenFile chosen = choice.choose();
    EXPECT_EQ(chosen.path, QStringLiteral("/pictures/2.jpg"));
    EXPECT_TRUE(chosen.message.isEmpty());
}

TEST(FileChoiceTest, WrappedNegativeRunNumberFallsBackInsteadOfReadingOutsideTheList)
{
    Choice choice;
    // In C++ -2147483647 % 10 is -7, an index below the list, so the fallback is chosen while
    // entry still reports -7.
    choice.runNumber = -2147483647; // "zhen" wrapped past the largest 32-bit number
    const ChosenFile chosen = choice.choose();
    EXPECT_EQ(chosen.path, kFallback);
    EXPECT_EQ(chosen.entry, -7);
}

} // namespace
} // namespace kewa::testing
