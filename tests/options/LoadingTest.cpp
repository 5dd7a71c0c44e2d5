// A table of stores: what the window shows after loading, and what its first save writes.
#include "OptionsFixture.h"

#include "kewa/options/SchedulePage.h"
#include "kewa/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

// shown and firstSave may be nullptr, and the test then skips that part. store always runs before
// the window opens.
struct LoadCase {
    const char* name;
    std::function<void(OptionsFixture&)> store;     // changes to the installed store
    std::function<void(OptionsFixture&)> shown;     // checks on the loaded window
    std::function<void(OptionsFixture&)> firstSave; // checks on the store after one save
};

// Checks RadioButton1 through RadioButton9 and returns the first one checked, or nullptr when none
// is. All nine must exist, because find's result is dereferenced without a check.
QRadioButton* checkedChoice(OptionsFixture& f)
{
    for (int n = 1; n <= 9; ++n) {
        auto* radio = f.find<QRadioButton>(QStringLiteral("RadioButton%1").arg(n).toLatin1().constData());
        if (radio->isChecked())
            return radio;
    }
    return nullptr;
}

void expectChoiceShown(OptionsFixture& f, const char* radio)
{
    // An ASSERT inside a void helper returns only from the helper. The EXPECT below is skipped,
    // but the calling test carries on.
    ASSERT_NE(checkedChoice(f), nullptr);
    EXPECT_EQ(checkedChoice(f)->objectName(), QString::fromLatin1(radio));
}

std::function<void(OptionsFixture&)> shows(const char* radio)
{
    // The captured pointer is to a string literal, which lives for the whole program.
    return [radio](OptionsFixture& f) { expectChoiceShown(f, radio); };
}

std::function<void(OptionsFixture&)> writes(std::initializer_list<std::pair<const char*, qint32>> values)
{
    // The values are copied into a vector because the initializer_list's backing array ends with
    // this call, while the returned lambda is called later.
    std::vector<std::pair<const char*, qint32>> expected(values);
    return [expected](OptionsFixture& f) {
        for (const auto& [name, value] : expected)
            EXPECT_EQ(f.integer(name), value) << name;
    };
}

// Read together, the rows give the load rules. jiange 0 becomes 4. A znzt of 1 or 2 shows choice
// 9, and choice 9 with znzt 0 or 3 saves znzt 2. A nonzero dsz forces choice 8 and turns znzt 1
// into 3. For bj the switches give tpbj 2 and yybj 1, so 0 with both on becomes 3 and 6 with tpbj
// only becomes 2.
const LoadCase kCases[] = {
    {"NoChoiceYetShowsTheHourlyRest", [](OptionsFixture& f) { f.setInteger("jiange", 0); },
     shows("RadioButton4"), writes({{"jiange", 4}, {"dsz", 0}})},
    {"SmartStateInForceShowsSmartTiming",
     [](OptionsFixture& f) { f.setInteger("jiange", 4); f.setInteger("znzt", 1); },
     shows("RadioButton9"), writes({{"jiange", 9}, {"znzt", 1}})},
    {"SmartStateRequestedShowsSmartTiming",
     [](OptionsFixture& f) { f.setInteger("jiange", 2); f.setInteger("znzt", 2); },
     shows("RadioButton9"), writes({{"jiange", 9}, {"znzt", 2}})},
    {"SmartChoiceWithOrdinaryStateRequestsSmartTiming",
     [](OptionsFixture& f) { f.setInteger("jiange", 9); f.setInteger("znzt", 0); },
     shows("RadioButton9"), writes({{"jiange", 9}, {"znzt", 2}})},
    {"SmartChoiceWhileLeavingRequestsSmartTimingAgain",
     [](OptionsFixture& f) { f.setInteger("jiange", 9); f.setInteger("znzt", 3); },
     shows("RadioButton9"), writes({{"znzt", 2}})},
    {"FixedChoiceWhileLeavingKeepsLeaving",
     [](OptionsFixture& f) { f.setInteger("jiange", 6); f.setInteger("znzt", 3); },
     shows("RadioButton6"), writes({{"jiange", 6}, {"znzt", 3}})},
    {"OnTheHourClearsTheSetMinute", [](OptionsFixture& f) { f.setInteger("jiange", 7); },
     shows("RadioButton7"), writes({{"jiange", 7}, {"dsz", 0}})},
    {"SetMinuteSelectsChoiceEight",
     [](OptionsFixture& f) { f.setInteger("jiange", 4); f.setInteger("dsz", 15); },
     [](OptionsFixture& f) {
         // Loading dsz 15 checks RadioButton8 over the stored jiange 4 and fills the minute box
         // with 15.
         expectChoiceShown(f, "RadioButton8");
         EXPECT_EQ(f.find<QLineEdit>("SpinEdit1")->text(), QStringLiteral("15"));
     },
     writes({{"jiange", 8}, {"dsz", 15}, {"znzt", 0}})},
    {"SetMinuteOverridesSmartTiming",
     [](OptionsFixture& f) { f.setInteger("dsz", 15); f.setInteger("znzt", 1); },
     shows("RadioButton8"), writes({{"jiange", 8}, {"dsz", 15}, {"znzt", 3}})},
    {"ChoiceEightTakesTheBoxValue",
     [](OptionsFixture& f) { f.setInteger("jiange", 8); f.setInteger("dsz", 0); },
     shows("RadioButton8"), writes({{"jiange", 8}, {"dsz", 30}})},
    {"PictureSwitchOffDropsThePicturePart",
     [](OptionsFixture& f) { f.setInteger("bj", 2); f.setFlag("tpbj", false); f.setFlag("yybj", false); },
     nullptr, writes({{"bj", 0}})},
    {"MusicAndPictureFollowTheirSwitches",
     [](OptionsFixture& f) { f.setInteger("bj", 0); f.setFlag("tpbj", true); f.setFlag("yybj", true); },
     nullptr, writes({{"bj", 3}})},
    {"ScreenSaverPartSurvivesFromFive",
     [](OptionsFixture& f) { f.setInteger("bj", 5); f.setFlag("tpbj", false); f.setFlag("yybj", true); },
     nullptr, writes({{"bj", 5}})},
    {"SixLosesTheScreenSaverPart",
     [](OptionsFixture& f) { f.setInteger("bj", 6); f.setFlag("tpbj", true); f.setFlag("yybj", false); },
     nullptr, writes({{"bj", 2}})},
    {"SevenLosesTheScreenSaverPart",
     [](OptionsFixture& f) { f.setInteger("bj", 7); f.setFlag("tpbj", true); f.setFlag("yybj", true); },
     nullptr, writes({{"bj", 3}})},
    {"RestLengthFiveShowsFiveAndItsNumeral", [](OptionsFixture& f) { f.setInteger("xxsj", 5); },
     [](OptionsFixture& f) {
         EXPECT_EQ(f.find<QLineEdit>("SpinEdit4")->text(), QStringLiteral("5"));
         EXPECT_EQ(f.model.settings().restLengthNumeral, QStringLiteral("五"));
     },
     writes({{"xxsj", 5}})},
    {"RestLengthBelowTheLimitIsTakenAtTheLimit", [](OptionsFixture& f) { f.setInteger("xxsj", 0); },
     [](OptionsFixture& f) {
         // Stored xxsj 0 is raised to 3, the lower limit, in both the box and the model. 12
         // further down is lowered to 8.
         EXPECT_EQ(f.find<QLineEdit>("SpinEdit4")->text(), QStringLiteral("3"));
         EXPECT_EQ(f.model.settings().restLength, 3);
     },
     writes({{"xxsj", 3}})},
    {"RestLengthAboveTheLimitIsTakenAtTheLimit", [](OptionsFixture& f) { f.setInteger("xxsj", 12); },
     [](OptionsFixture& f) {
         // The numeral follows the limited value 8, not the stored 12.
         EXPECT_EQ(f.find<QLineEdit>("SpinEdit4")->text(), QStringLiteral("8"));
         EXPECT_EQ(f.model.settings().restLengthNumeral, QStringLiteral("八"));
     },
     writes({{"xxsj", 8}})},
    {"WarningLeadOutsideTheLimitsIsTakenAtTheLimit", [](OptionsFixture& f) { f.setInteger("tssj", 9); },
     [](OptionsFixture& f) { EXPECT_EQ(f.find<QLineEdit>("SpinEdit5")->text(), QStringLiteral("6")); },
     writes({{"tssj", 6}})},
    {"SetMinuteAboveTheLimitSelectsChoiceEightAtTheLimit",
     [](OptionsFixture& f) { f.setInteger("jiange", 4); f.setInteger("dsz", 75); },
     [](OptionsFixture& f) {
         // Loading dsz 75 is lowered to 59, the box's upper limit, and still selects choice 8.
         expectChoiceShown(f, "RadioButton8");
         EXPECT_EQ(f.find<QLineEdit>("SpinEdit1")->text(), QStringLiteral("59"));
     },
     writes({{"jiange", 8}, {"dsz", 59}})},
    {"WarningLeadThreeHasNumeralThree", [](OptionsFixture& f) { f.setInteger("tssj", 3); },
     [](OptionsFixture& f) {
         EXPECT_EQ(f.find<QLineEdit>("SpinEdit5")->text(), QStringLiteral("3"));
         EXPECT_EQ(f.model.settings().warningNumeral, QStringLiteral("三"));
     },
     writes({{"tssj", 3}})},
    {"FloatingWarningChecksItsBox",
     [](OptionsFixture& f) { f.setFlag("fdxs", true); f.setInteger("jiange", 1); },
     [](OptionsFixture& f) {
         // fdxs true checks CheckBox13. jiange 1 decides which choice's message ends up in the
         // panel.
         EXPECT_TRUE(f.find<QCheckBox>("CheckBox13")->isChecked());
         // the message panel keeps the interval choice's text, the last handler run
         EXPECT_EQ(f.window->schedulePage()->message(), QStringLiteral("您选定每半小时休息三分钟,提前二分钟浮动提示"));
     },
     nullptr},
};

class Loading : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Loading, ShowsTheStoreAndTheFirstSaveWritesWhatTheHandlersLeft)
{
    OptionsFixture f;
    // Changes the installed store before open(), which is the point where loading reads it.
    GetParam().store(f);
    f.open();
    ASSERT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join(u'\n').toStdString();
    ASSERT_TRUE(f.model.isLoaded());
    // Loading runs handlers that save, but never saves.
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    // xgsz stays unset after loading. The NoBus case shows that a real save sets it.
    EXPECT_FALSE(f.flag("xgsz"));
    if (GetParam().shown)
        GetParam().shown(f);
    if (GetParam().firstSave) {
        // One save, with kMaximsChanged as its code, writes whatever values the handlers left
        // during loading.
        ASSERT_TRUE(f.model.saveSettings(kMaximsChanged));
        GetParam().firstSave(f);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, Loading, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- a load that fails ------------------------------------------------------------

struct FailedLoadCase {
    const char* name;
    std::function<void(OptionsFixture&)> damage;
    const char* message;
};

class FailedLoading : public ::testing::TestWithParam<FailedLoadCase> {};

TEST_P(FailedLoading, ShowsTheErrorOpensTheWindowAndSavesNothingAfterwards)
{
    OptionsFixture f;
    GetParam().damage(f);
    f.open();
    // The failed load shows exactly one message. The missing password reports an empty value, '',
    // while the text password reports 'abc'.
    ASSERT_EQ(f.dialogs.messages, QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_FALSE(f.model.isLoaded());
    // The controls keep their design values, and a user's change is not saved.
    EXPECT_EQ(f.find<QLineEdit>("SpinEdit1")->text(), QStringLiteral("30"));
    // A change made after the failed load must neither broadcast nor set xgsz.
    f.find<QRadioButton>("RadioButton2")->click();
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    EXPECT_FALSE(f.flag("xgsz"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, FailedLoading,
    ::testing::Values(
        FailedLoadCase{"MissingRestLength", [](OptionsFixture& f) { f.store.remove(QStringLiteral("xxsj")); },
                       "Failed to get data for 'xxsj'"},
        FailedLoadCase{"MissingFlag", [](OptionsFixture& f) { f.store.remove(QStringLiteral("yysb")); },
                       "Failed to get data for 'yysb'"},
        FailedLoadCase{"TextWhereANumberBelongs",
                       [](OptionsFixture& f) { f.setText("dsz", QStringLiteral("15")); },
                       "Failed to get data for 'dsz'"},
        FailedLoadCase{"PasswordNotANumber", [](OptionsFixture& f) { f.setText("mima", QStringLiteral("abc")); },
                       "'abc' is not a valid integer value"},
        FailedLoadCase{"PasswordMissing", [](OptionsFixture& f) { f.store.remove(QStringLiteral("mima")); },
                       "'' is not a valid integer value"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace kewa::options::testing
