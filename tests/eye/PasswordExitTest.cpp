// The password box and the exit with the password: revealing the box, the two refusal
// rules, the masked comparison, and what the exit leaves in the store.
#include "RestRig.h"

#include "kewa/store/PasswordCodec.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace kewa::testing {
namespace {

// The text colour of a box that still takes input; PasswordStateTest expects it whenever the case
// is not refused.
const QColor kTeal(0, 128, 128);
// The text colour of a refused box, whose read-only message replaces the typed text.
const QColor kFuchsia(255, 0, 255);

// Tests that need their own settings call rig.set before start(), because start() is what creates
// the program on the rig's store.
class PasswordBoxTest : public ::testing::Test {
protected:
    // Leaves edit pointing at the rest's password box, so typeOver and textColour work only after
    // this has run.
    void start()
    {
        rig.start();
        // Some ticks into the rest, so the exit has a tick number and confinement to release.
        for (int i = 0; i < 20; ++i)
            rig.rest().onTick();
        // The desktop is held at this point, so the exit tests can show that it is released again.
        ASSERT_TRUE(rig.pointer.confined);
        ASSERT_TRUE(rig.keyboard.blocked);
        edit = rig.rest().passwordBox();
    }
    // Replaces the box's text as a user's selecting everything and typing would.
    void typeOver(const QString& text)
    {
        // Selecting everything first makes the new text replace whatever the box holds, including
        // the prompt shown when it is revealed.
        edit->selectAll();
        // Text with any character of code 128 or above is inserted whole instead of typed key by
        // key, e.g. the full-width digits of NonDigitsAreComparedAsText.
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 128;
        // An empty text deletes the selection, leaving the box empty, which
        // EmptyPasswordExitsOnEmptiedBox relies on.
        if (text.isEmpty())
            edit->del();
        else if (ascii)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text); // as an input method would
    }
    // Reads the palette's text colour, which the tests compare with kTeal or kFuchsia.
    QColor textColour() const { return edit->palette().color(QPalette::Text); }

    RestRig rig;
    // Null until start() runs.
    QLineEdit* edit = nullptr;
};

TEST_F(PasswordBoxTest, DoubleClickEscOrLeavingThePlayerRevealTheBoxWithoutFocus)
{
    // Each way gets a fresh rig, so a box revealed in one pass cannot carry over into the next.
    for (int way = 0; way < 3; ++way) {
        RestRig local;
        local.set([](store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 3); });
        local.start();
        eye::RestScreen& form = local.rest();
        form.onTick(); // mode 3 shows the player at tick 1
        ASSERT_FALSE(form.playerBar()->isHidden());
        if (way == 0) {
            form.onTargetAreaDoubleClicked();
        } else if (way == 1) {
            // handleKeyDown takes the key by reference and may rewrite it, as
            // OnlyAltF4AloneIsSwallowed shows, so it needs a variable.
            int key = Qt::Key_Escape;
            form.handleKeyDown(key, Qt::NoModifier);
        } else {
            form.onPlayerBarExited();
        }
        EXPECT_FALSE(form.passwordBox()->isHidden()) << way;
        EXPECT_TRUE(form.playerBar()->isHidden()) << way;
        EXPECT_FALSE(form.passwordBox()->hasFocus()) << way;
        // The revealed box holds the prompt, padded with leading spaces, rather than being empty.
        EXPECT_EQ(form.passwordBox()->text(), QStringLiteral("        请输入密码！"));
    }
}

TEST_F(PasswordBoxTest, DoubleClickOnTheTargetAreaReachesTheHandler)
{
    start();
    // A real double-click sent through Qt's events checks that the target area is wired to the
    // handler the tests above call directly.
    QTest::mouseDClick(rig.rest().targetArea(), Qt::LeftButton);
    EXPECT_FALSE(edit->isHidden());
}

TEST_F(PasswordBoxTest, OnlyAltF4AloneIsSwallowed)
{
    start();
    // Each case gives a key, its modifiers and the key handleKeyDown must leave behind; 0 means
    // the press was swallowed.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int after;
    } cases[] = {
        {Qt::Key_F4, Qt::AltModifier, 0},
        {Qt::Key_F4, Qt::AltModifier | Qt::KeypadModifier, 0},
        {Qt::Key_F4, Qt::AltModifier | Qt::ControlModifier, Qt::Key_F4},
        {Qt::Key_F4, Qt::AltModifier | Qt::ShiftModifier, Qt::Key_F4},
        {Qt::Key_F4, Qt::NoModifier, Qt::Key_F4},
        {Qt::Key_F3, Qt::AltModifier, Qt::Key_F3},
    };
    // Alt+F4 with the keypad modifier is still swallowed, while adding Control or Shift keeps the
    // F4.
    for (const auto& c : cases) {
        int key = c.key;
        rig.rest().handleKeyDown(key, c.modifiers);
        EXPECT_EQ(key, c.after) << c.key << " " << c.modifiers.toInt();
    }
    // None of these presses reveals the password box.
    EXPECT_TRUE(edit->isHidden());
}

TEST_F(PasswordBoxTest, CloseRequestsAreRefusedUntilTheProgramEnds)
{
    // Once the keyboard is free (tick N - 10 on), the window manager turns Alt+F4 into a
    // close request; before that, another program may send one.
    start();
    rig.cover().onTick(); // shows the rest screen
    ASSERT_TRUE(rig.rest().isVisible());
    // Tick 20 is already reached by start(); the keyboard is free by the last check, as the
    // assertion after the loop shows, so requests are refused on both sides of that change.
    for (const int k : {20, 170, 172}) {
        while (rig.rest().elapsedSeconds() < k)
            rig.rest().onTick();
        // A QCloseEvent starts out accepted, so isAccepted reads false only if the rest screen
        // ignored it.
        QCloseEvent request;
        QCoreApplication::sendEvent(&rig.rest(), &request);
        EXPECT_FALSE(request.isAccepted()) << k;
        EXPECT_TRUE(rig.rest().isVisible()) << k;
    }
    EXPECT_FALSE(rig.keyboard.blocked);
    // Only the rest's own end hides the screen.
    rig.tickUntilEnded();
    EXPECT_TRUE(rig.ended());
    EXPECT_FALSE(rig.rest().isVisible());
}

TEST_F(PasswordBoxTest, EveryCharacterIsMaskedAndAWrongPasswordKeepsTheBoxOpen)
{
    start();
    rig.rest().onTargetAreaDoubleClicked();
    // Five of the six digits: no match yet, so the box stays open.
    typeOver(QStringLiteral("58074"));
    EXPECT_EQ(edit->text(), QStringLiteral("58074"));
    // One '$' is shown for each character, whatever it is.
    EXPECT_EQ(edit->displayText(), QStringLiteral("$$$$$"));
    EXPECT_EQ(textColour(), kTeal);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_FALSE(rig.ended());
    // Typed without selecting, the digit is appended to the five already there; the match is
    // checked as the text changes, with no Enter needed.
    QTest::keyClicks(edit, QStringLiteral("2"));
    EXPECT_TRUE(rig.ended());
}

TEST_F(PasswordBoxTest, PasswordTypedAfterThePromptNeverMatches)
{
    start();
    rig.rest().onTargetAreaDoubleClicked();
    // end(false) moves the cursor past the prompt without selecting it, so the digits follow the
    // prompt.
    edit->end(false);
    QTest::keyClicks(edit, QStringLiteral("580742"));
    // The whole text is compared, so the prompt in front keeps it from matching.
    EXPECT_EQ(edit->text(), QStringLiteral("        请输入密码！580742"));
    EXPECT_FALSE(rig.ended());
}

TEST_F(PasswordBoxTest, ExitWritesItsRecordAndFreesTheDesktop)
{
    rig.set([](store::Registry& r) {
        r.writeInteger(QStringLiteral("chg"), 6);
        // A correction of 1.5 days, which the stamp in jls[0] includes.
        r.writeDateTime(QStringLiteral("sc"), 1.5);
        r.writeString(QStringLiteral("jl[0]"), QStringLiteral("约定休息后工作"));
    });
    start();
    // The box is not revealed first; typing into it still ends the rest.
    typeOver(QStringLiteral("580742"));
    ASSERT_TRUE(rig.ended());
    // A password exit writes "2" here, where a completed rest writes "3" (see RestEndTest).
    EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QStringLiteral("2"));
    EXPECT_FALSE(rig.store.flag(QStringLiteral("zduan")));
    // The deposit in jl[0] is replaced by the exit's record.
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[0]")), QStringLiteral("休息中退出"));
    EXPECT_EQ(rig.store.text(QStringLiteral("jls[0]")), QStringLiteral("04-04-24 03:10"));
    EXPECT_EQ(rig.store.integer(QStringLiteral("zhen")), 1); // the start's count stays
    // The complete-rest count is left at 6; only a completed rest adds one.
    EXPECT_EQ(rig.store.integer(QStringLiteral("chg")), 6);
    // A set mark keeps the first-exit hint from showing, as FirstExitHintTest shows.
    EXPECT_TRUE(rig.store.flag(QStringLiteral("mmtc")));
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
    EXPECT_TRUE(rig.dialogs.messages.isEmpty());
    // The rest's tick does nothing more afterwards.
    const int k = rig.rest().elapsedSeconds();
    rig.rest().onTick();
    EXPECT_EQ(rig.rest().elapsedSeconds(), k);
    EXPECT_EQ(rig.endings, 1);
}

TEST_F(PasswordBoxTest, ExitStillEndsTheProgramWhenTheStoreCannotBeWritten)
{
    start();
    // Installed after start() so that the writes made while loading still go through.
    rig.refuseWrites(QStringLiteral("zduan"));
    typeOver(QStringLiteral("580742"));
    EXPECT_TRUE(rig.ended());
    EXPECT_EQ(rig.dialogs.messages, QStringList{QStringLiteral("Failed to set data for 'zduan'")});
    // The group stops at the failed write: no deposit, no mark.
    EXPECT_EQ(rig.store.text(QStringLiteral("jl[0]")), QString());
    EXPECT_FALSE(rig.store.flag(QStringLiteral("mmtc")));
    // The desktop is released even though the write failed.
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
}

// The box's states under the refusal rules and the stored password.
struct BoxCase {
    const char* name;
    // Written to "zduan".
    bool interrupted;
    // Written to "xxhg".
    bool restThenWork;
    // Written to "xxsj".
    int minutes;
    // Produces the stored "mima" value; when empty, nothing is written and the store keeps its own
    // value.
    std::function<QString()> mima;
    QStringList typed; // each replaces the whole text
    bool exits;
    const char* finalText;  // empty: as typed last
    // True when the box must end read-only, in kFuchsia, with its message readable.
    bool refused;
};

// Reuses the fixture's start() and typeOver() with one BoxCase for each instance.
class PasswordStateTest : public PasswordBoxTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(PasswordStateTest, BoxEndsInItsState)
{
    const BoxCase& c = GetParam();
    // Written before start() so the program loads these values.
    rig.set([&c](store::Registry& r) {
        r.writeBool(QStringLiteral("zduan"), c.interrupted);
        r.writeBool(QStringLiteral("xxhg"), c.restThenWork);
        r.writeInteger(QStringLiteral("xxsj"), c.minutes);
        if (c.mima)
            r.writeString(QStringLiteral("mima"), c.mima());
    });
    start();
    rig.rest().onTargetAreaDoubleClicked();
    // Each entry replaces the whole text, so in WrongThenCorrect the second attempt is not
    // prefixed by the first.
    for (const QString& text : c.typed)
        typeOver(text);

    EXPECT_EQ(rig.ended(), c.exits);
    // An empty finalText means the box keeps the last typed text, e.g. "012345" in
    // LeadingZerosMustBeLeftOut.
    const QString expectedText = *c.finalText ? QString::fromUtf8(c.finalText) : c.typed.last();
    // When the program has exited, the box's text is not checked.
    if (!c.exits) {
        EXPECT_EQ(edit->text(), expectedText);
    }
    EXPECT_EQ(edit->isReadOnly(), c.refused);
    EXPECT_EQ(textColour(), c.refused ? kFuchsia : kTeal);
    if (c.refused) {
        EXPECT_EQ(edit->echoMode(), QLineEdit::Normal); // the message is readable
    }
    if (!c.exits) { // nothing is written unless the password matches
        EXPECT_EQ(rig.store.text(QStringLiteral("tczt")), QString());
    }
}

// Builds a mima producer that stores the encoding of the given password; the pointer is captured,
// and only string literals are passed.
const auto encoded = [](const char* password) {
    return [password] { return store::encodePassword(QString::fromLatin1(password)); };
};

INSTANTIATE_TEST_SUITE_P(
    States, PasswordStateTest,
    ::testing::Values(
        BoxCase{"Correct", false, false, 3, {}, {QStringLiteral("580742")}, true, "", false},
        BoxCase{"WrongThenCorrect", false, false, 3, {}, {QStringLiteral("123"), QStringLiteral("580742")}, true, "", false},
        BoxCase{"Interrupted", true, false, 3, {}, {QStringLiteral("580742")}, false, "休息中关机限制一次退出", true},
        BoxCase{"RestThenWork", false, true, 5, {}, {QStringLiteral("580742")}, false, "约定休息五分再工作", true},
        BoxCase{"BothRefusalsSayInterrupted", true, true, 5, {}, {QStringLiteral("5")}, false,
                "休息中关机限制一次退出", true},
        // A refused box is read-only: further typing changes nothing.
        BoxCase{"RefusedStaysRefused", true, false, 3, {}, {QStringLiteral("5"), QStringLiteral("580742")}, false,
                "休息中关机限制一次退出", true},
        BoxCase{"LeadingZerosMustBeLeftOut", false, false, 3, encoded("012345"), {QStringLiteral("012345")}, false,
                "", false},
        BoxCase{"WithoutLeadingZeros", false, false, 3, encoded("012345"), {QStringLiteral("12345")}, true, "", false},
        // "mima" unreadable: the password is empty, and emptying the box ends the rest.
        BoxCase{"EmptyPasswordExitsOnEmptiedBox", false, false, 3, [] { return QStringLiteral("x"); },
                {QString()}, true, "", false},
        BoxCase{"NonDigitsAreComparedAsText", false, false, 3, {}, {QStringLiteral("５８０７４２")}, false, "", false},
        BoxCase{"VeryLongText", false, false, 3, {}, {QString(5000, u'9') + QStringLiteral("580742")}, false, "", false}),
    [](const ::testing::TestParamInfo<BoxCase>& param) { return std::string(param.param.name); });

// The text with a trailing newline is compared as a whole and does not match; the same digits
// without it do.
TEST_F(PasswordBoxTest, PastedTextIsComparedWhole)
{
    start();
    rig.rest().onTargetAreaDoubleClicked();
    edit->selectAll();
    edit->insert(QStringLiteral("580742\n"));
    EXPECT_FALSE(rig.ended());
    edit->selectAll();
    edit->insert(QStringLiteral("580742"));
    EXPECT_TRUE(rig.ended());
}

struct HintCase {
    const char* name;
    int mark; // the password-exit mark: 0 or 1, -1 missing
    const char* password; // as typed when it was set; nullptr leaves "mima" unreadable
    // Whether the notice must show the first-exit hint.
    bool hinted;
};

class FirstExitHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(FirstExitHintTest, ShownWhileNoPasswordExitWasMadeAndTheInitialPasswordIsInForce)
{
    const HintCase c = GetParam();
    RestRig rig;
    rig.set([&c](store::Registry& r) {
        r.writeBool(QStringLiteral("tpbj"), false);
        r.writeBool(QStringLiteral("yybj"), false);
        // With mark -1 nothing is written here.
        if (c.mark >= 0)
            r.writeBool(QStringLiteral("mmtc"), c.mark == 1);
        // "x" stands for an unreadable "mima", as in EmptyPasswordExitsOnEmptiedBox.
        r.writeString(QStringLiteral("mima"),
                      c.password ? store::encodePassword(QString::fromLatin1(c.password)) : QStringLiteral("x"));
    });
    // Removed outright so that the program finds no mark at all.
    if (c.mark < 0)
        rig.store.remove(QStringLiteral("mmtc"));
    rig.start();
    // Without the hint the notice is empty.
    EXPECT_EQ(rig.rest().notice()->text(),
              c.hinted ? QStringLiteral("首次退出,请双击鼠标,在密码框中输入580742") : QString());
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstExitHintTest,
                         ::testing::Values(HintCase{"NoExitYet", 0, "580742", true},
                                           HintCase{"AfterAPasswordExit", 1, "580742", false},
                                           HintCase{"MarkMissing", -1, "580742", true},
                                           HintCase{"PasswordChanged", 0, "123456", false},
                                           HintCase{"PasswordUnreadable", 0, nullptr, false}),
                         [](const ::testing::TestParamInfo<HintCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace kewa::testing
