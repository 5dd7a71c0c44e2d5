// The schedule page's handlers, run as a user runs them: through the controls.
#include "OptionsFixture.h"

#include "kewa/options/SchedulePage.h"
#include "kewa/widgets/SpinEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QRadioButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kewa::options::testing {
namespace {

// Rest length 3, warning lead 3, not floating: D is "休息三分钟,提前三分钟提示".
struct SchedulePageFixture : ::testing::Test {
    OptionsFixture f;

    // These values are stored before open(), so the page loads choice 5 with znzt 0 and the rest
    // length and warning lead of the comment above.
    void SetUp() override
    {
        f.setInteger("xxsj", 3);
        f.setInteger("tssj", 3);
        f.setFlag("fdxs", false);
        f.setInteger("jiange", 5);
        f.setInteger("znzt", 0);
        f.open();
        ASSERT_TRUE(f.model.isLoaded());
    }

    // The radio buttons are numbered by interval choice, so radio(9) is the smart-timing choice.
    QRadioButton* radio(int n) { return f.find<QRadioButton>(QStringLiteral("RadioButton%1").arg(n).toLatin1()); }
    widgets::SpinEdit* spin(const char* name) { return f.find<widgets::SpinEdit>(name); }
    QString message() { return f.window->schedulePage()->message(); }

    // Typing replaces the box's text as a user's edit would.
    void type(widgets::SpinEdit* box, const QString& text)
    {
        // selectAll followed by insert replaces the whole text, so the box's handler sees the new
        // number rather than digits appended to the old one.
        box->selectAll();
        box->insert(text);
    }
    void leave(QWidget* box)
    {
        // A focus-out sent directly runs the box's leaving logic, which puts values back within
        // the limits, without any real focus change.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
};

// ---- interval choices ----------------------------------------------------------------

struct ChoiceCase {
    int choice;
    // The znzt value written into the store just before the click.
    qint32 storedState;
    // The znzt value expected in the store after the click.
    qint32 stateAfter;
    // The single broadcast code the click is expected to send.
    qint32 code;
    const char* message;
};

class IntervalChoice : public SchedulePageFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(IntervalChoice, SetsTheChoiceTellsItAdjustsSmartTimingAndSavesOnce)
{
    const ChoiceCase c = GetParam();
    // jiange 5 was loaded, so RadioButton5 starts checked.
    if (c.choice == 5)
        radio(4)->click(); // start from another choice than the one under test
    // Drops the codes sent by opening and by the preliminary click, so only the click under test
    // is counted.
    f.broadcast.codes.clear();
    f.setInteger("znzt", c.storedState); // the resident timer's answer since loading

    radio(c.choice)->click();

    EXPECT_TRUE(f.dialogs.messages.isEmpty());
    EXPECT_EQ(message(), QString::fromUtf8(c.message));
    EXPECT_EQ(f.integer("jiange"), c.choice);
    // Only choice 8 stores a minute; 30 matches the 第30分钟 in its message.
    EXPECT_EQ(f.integer("dsz"), c.choice == 8 ? 30 : 0);
    // Per the table, choices other than 9 keep a state of 0 and turn 1–3 into 3. Choice 9 turns 0
    // and 3 into 2 and keeps 1 and 2; for example, Choice9State0 expects znzt 2.
    EXPECT_EQ(f.integer("znzt"), c.stateAfter);
    // Exactly one broadcast per click: code 1 for choices 1–6, 2 for choice 7, 3 for choice 8 and
    // 0 for choice 9.
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{c.code});
    EXPECT_TRUE(f.flag("xgsz"));
}

const char* const kHalfHour = "您选定每半小时休息三分钟,提前三分钟提示";
const char* const kSmart = "您选定智能计时，连续工作四十五分钟休息三分钟,提前三分钟提示";

INSTANTIATE_TEST_SUITE_P(
    Choices, IntervalChoice,
    ::testing::Values(
        ChoiceCase{1, 0, 0, 1, kHalfHour}, ChoiceCase{1, 1, 3, 1, kHalfHour}, ChoiceCase{1, 2, 3, 1, kHalfHour},
        ChoiceCase{1, 3, 3, 1, kHalfHour},
        ChoiceCase{2, 0, 0, 1, "您选定每四十五分钟休息三分钟,提前三分钟提示"},
        ChoiceCase{3, 2, 3, 1, "您选定每五十分钟休息三分钟,提前三分钟提示"},
        ChoiceCase{4, 0, 0, 1, "您选定每一小时休息三分钟,提前三分钟提示"},
        ChoiceCase{5, 1, 3, 1, "您选定每一小时零一刻钟休息三分钟,提前三分钟提示"},
        ChoiceCase{6, 0, 0, 1, "您选定每一个半小时休息三分钟,提前三分钟提示"},
        ChoiceCase{7, 0, 0, 2, "您选定每小时整点休息三分钟,提前三分钟提示"},
        ChoiceCase{7, 1, 3, 2, "您选定每小时整点休息三分钟,提前三分钟提示"},
        // the repeated 休息 at the seam is the page's wording
        ChoiceCase{8, 0, 0, 3, "您已选定每小时第30分钟起,休息休息三分钟,提前三分钟提示"},
        ChoiceCase{8, 2, 3, 3, "您已选定每小时第30分钟起,休息休息三分钟,提前三分钟提示"},
        ChoiceCase{9, 0, 2, 0, kSmart}, ChoiceCase{9, 1, 1, 0, kSmart}, ChoiceCase{9, 2, 2, 0, kSmart},
        ChoiceCase{9, 3, 2, 0, kSmart}),
    [](const auto& row) {
        // Builds names such as "Choice9State3". Each pair of choice and stored state appears only
        // once, so every name is unique.
        return "Choice" + std::to_string(row.param.choice) + "State" + std::to_string(row.param.storedState);
    });

TEST_F(SchedulePageFixture, AMissingSmartStateStopsTheChoiceBeforeItSaves)
{
    // Without znzt, the page's re-read of the smart state fails and the handler stops there.
    f.store.remove(QStringLiteral("znzt"));
    radio(2)->click();
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("Failed to get data for 'znzt'")});
    EXPECT_EQ(f.model.settings().intervalChoice, 2); // set before the re-read
    EXPECT_EQ(message(), QStringLiteral("您选定每四十五分钟休息三分钟,提前三分钟提示"));
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    // jiange is still the 5 from SetUp: the choice reached the in-memory settings but was neither
    // written nor broadcast.
    EXPECT_EQ(f.integer("jiange"), 5);
}

// ---- the set minute ------------------------------------------------------------

TEST_F(SchedulePageFixture, ChangingTheMinuteUnderAnotherChoiceSelectsChoiceEightSavingTwice)
{
    radio(4)->click();
    f.broadcast.codes.clear();

    // The minute typed under choice 4 switches the radio to 8, and that switch saves as well as
    // the minute's own handler, which gives two code-3 broadcasts.
    type(spin("SpinEdit1"), QStringLiteral("15"));

    EXPECT_TRUE(radio(8)->isChecked());
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{3, 3}));
    EXPECT_EQ(f.integer("jiange"), 8);
    EXPECT_EQ(f.integer("dsz"), 15);
    EXPECT_EQ(message(), QStringLiteral("您已选定每小时第15分钟起,休息休息三分钟,提前三分钟提示"));
}

TEST_F(SchedulePageFixture, TheMinuteTakenByTheRefreshIsSavedWithAnotherChoiceAndSelectsEightNextTime)
{
    type(spin("SpinEdit1"), QStringLiteral("15"));
    radio(4)->click();
    // Choice 4 stores minute 0 although the box still shows 15.
    EXPECT_EQ(f.integer("dsz"), 0);
    f.window->onPasswordButtonClicked();
    // Moving to the password page and back shows the schedule page again.
    f.window->onScheduleButtonClicked(); // the page's refresh takes the minute back from its box
    // Any save will do here; the lead's save writes the refreshed minute 15 together with choice
    // 4.
    type(spin("SpinEdit5"), QStringLiteral("4"));
    EXPECT_EQ(f.integer("dsz"), 15);
    EXPECT_EQ(f.integer("jiange"), 4);

    // A new fixture seeded with what the first run saved. A nonzero dsz checks RadioButton8 on
    // loading even though jiange is 4.
    OptionsFixture next; // the next start of the program on such a store
    next.setInteger("dsz", 15);
    next.setInteger("jiange", 4);
    next.open();
    EXPECT_TRUE(next.find<QRadioButton>("RadioButton8")->isChecked());
}

// ---- rest length, warning lead, floating warning ------------------------------------

TEST_F(SchedulePageFixture, RestLengthTypedOutsideTheLimitsIsSavedThenPutBackOnLeaving)
{
    widgets::SpinEdit* box = spin("SpinEdit4");
    // 9 is stored as typed even though the box's limit is 8, as leaving the box shows.
    type(box, QStringLiteral("9"));
    EXPECT_EQ(f.integer("xxsj"), 9);
    EXPECT_EQ(message(), QStringLiteral("每次休息时间已调整为:休息三分钟,提前三分钟提示"));
    // Leaving puts the text back to 8, and that runs the handler again: a second save and a second
    // code 7.
    leave(box);
    EXPECT_EQ(box->text(), QStringLiteral("8"));
    EXPECT_EQ(f.integer("xxsj"), 8);
    EXPECT_EQ(message(), QStringLiteral("每次休息时间已调整为:休息八分钟,提前三分钟提示"));
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{7, 7}));
}

TEST_F(SchedulePageFixture, WarningLeadSavesWithItsNumeral)
{
    type(spin("SpinEdit5"), QStringLiteral("5"));
    EXPECT_EQ(f.integer("tssj"), 5);
    EXPECT_EQ(message(), QStringLiteral("提示时间已调整,每次休息三分钟,提前五分钟提示"));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{8});
}

TEST_F(SchedulePageFixture, ABoxWithoutANumberStopsItsHandlerWithTheConversionError)
{
    // "-" is no integer, so the handler reports the conversion error through the dialogs and
    // returns before saving anything.
    type(spin("SpinEdit4"), QStringLiteral("-"));
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("'-' is not a valid integer value")});
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    EXPECT_EQ(f.model.settings().restLength, 3);
}

// A box without a number ends its handler before anything changes: the choice in force
// stays, in the copy as in the store, and the next save writes it unchanged.
struct NoNumberCase {
    const char* box;
    const char* text;
};

class BoxWithoutANumber : public SchedulePageFixture, public ::testing::WithParamInterface<NoNumberCase> {};

TEST_P(BoxWithoutANumber, ChangesNothingAndSavesNothing)
{
    radio(4)->click();
    f.broadcast.codes.clear();
    // A copy of the settings, compared field by field after the failed edit.
    const Settings before = f.model.settings();

    type(spin(GetParam().box), QString::fromLatin1(GetParam().text));

    EXPECT_EQ(f.dialogs.messages,
              QStringList{QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(GetParam().text))});
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    const Settings& after = f.model.settings();
    EXPECT_EQ(after.intervalChoice, before.intervalChoice);
    EXPECT_EQ(after.setMinute, before.setMinute);
    EXPECT_EQ(after.restLength, before.restLength);
    EXPECT_EQ(after.warningLead, before.warningLead);
    EXPECT_TRUE(radio(4)->isChecked());

    // Toggling the floating-warning box saves; it must still write choice 4 and minute 0.
    f.find<QCheckBox>("CheckBox13")->click(); // any later save
    EXPECT_EQ(f.integer("jiange"), 4);
    EXPECT_EQ(f.integer("dsz"), 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxWithoutANumber,
                         ::testing::Values(NoNumberCase{"SpinEdit1", ""}, NoNumberCase{"SpinEdit1", "-"},
                                           NoNumberCase{"SpinEdit5", "+"}),
                         [](const auto& row) {
                             // An empty text gives "Empty" and any other gives "Sign", so the two
                             // SpinEdit1 rows get distinct names.
                             return std::string(row.param.box) + (*row.param.text ? "Sign" : "Empty");
                         });

TEST_F(SchedulePageFixture, TheRefreshStopsAtABoxWithoutANumber)
{
    // Emptying the box reports its own error at once; that error is cleared so that only the
    // refresh's error is checked.
    type(spin("SpinEdit1"), QString());
    f.dialogs.messages.clear();
    // Showing the schedule page runs its refresh, which parses each box and stops at the empty
    // one.
    f.find<QToolButton>("SpeedButton1")->click();
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("'' is not a valid integer value")});
    EXPECT_EQ(f.model.settings().setMinute, 0);
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
}

TEST_F(SchedulePageFixture, FloatingWarningBoxSavesCodeElevenBothWays)
{
    auto* box = f.find<QCheckBox>("CheckBox13");
    box->click();
    EXPECT_TRUE(f.flag("fdxs"));
    EXPECT_EQ(message(), QStringLiteral("浮动提示已调整,每次休息三分钟,提前三分钟浮动提示"));
    box->click();
    EXPECT_FALSE(f.flag("fdxs"));
    EXPECT_EQ(message(), QStringLiteral("浮动提示已调整,每次休息三分钟,提前三分钟提示"));
    EXPECT_EQ(f.broadcast.codes, (QList<qint32>{11, 11}));
}

TEST_F(SchedulePageFixture, TheRefreshWritesTheBoxesAsPlainNumbersRunningTheirHandlers)
{
    // "05" parses as 5 but is not written in plain form; clearing the codes drops the save that
    // the typing caused.
    type(spin("SpinEdit1"), QStringLiteral("05"));
    f.broadcast.codes.clear();
    f.window->onPasswordButtonClicked();
    f.window->onScheduleButtonClicked(); // runs the refresh twice, nested; only the first changes the box
    // The refresh rewrites the box as "5", and that rewrite runs the box's handler once, which
    // sends a single code 3.
    EXPECT_EQ(spin("SpinEdit1")->text(), QStringLiteral("5"));
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{3});
    // Shown again while in front: the boxes are plain already, nothing runs.
    f.window->onScheduleButtonClicked();
    EXPECT_EQ(f.broadcast.codes, QList<qint32>{3});
}

// The refresh writes the numbers back as they were typed; only leaving a box puts a
// value outside its limits back to the limit.
struct TypedOutsideCase {
    const char* box;
    const char* typed;
    const char* limit;
    qint32 code;
};

class RefreshKeepsTypedValue : public SchedulePageFixture, public ::testing::WithParamInterface<TypedOutsideCase> {};

TEST_P(RefreshKeepsTypedValue, UntilTheBoxLosesTheFocus)
{
    const TypedOutsideCase c = GetParam();
    widgets::SpinEdit* box = spin(c.box);
    type(box, QString::fromLatin1(c.typed));
    f.broadcast.codes.clear();

    // Only one refresh runs here because the page is already in front, unlike the nested pair that
    // switching pages gives.
    f.window->onScheduleButtonClicked(); // the page is in front: one refresh

    EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
    EXPECT_TRUE(f.broadcast.codes.isEmpty());
    leave(box);
    // 75 in the minute box becomes 59 and 9 in the rest-length box becomes 8. The clamp runs the
    // handler, so its code is the last one broadcast.
    EXPECT_EQ(box->text(), QString::fromLatin1(c.limit));
    EXPECT_FALSE(f.broadcast.codes.isEmpty());
    EXPECT_EQ(f.broadcast.codes.last(), c.code);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

// Cases are named after the box alone, since each box appears only once.
INSTANTIATE_TEST_SUITE_P(Boxes, RefreshKeepsTypedValue,
                         ::testing::Values(TypedOutsideCase{"SpinEdit1", "75", "59", 3},
                                           TypedOutsideCase{"SpinEdit4", "9", "8", 7}),
                         [](const auto& row) { return std::string(row.param.box); });

} // namespace
} // namespace kewa::options::testing
