/*
 * Drives the password page through its three boxes and its buttons on a fixture store, and checks
 * the dialog messages, the boxes' texts, the store and the broadcasts. Each table row sets an
 * encoded stored password, types into the three boxes, clicks the change button and names the one
 * expected message and the texts left behind. A saved row expects the encoded new password in
 * mima, one broadcast with code 9 and the new password in the model. Further tests cover the
 * masked start text, how the first key replaces it, the clear button and a change after a failed
 * load.
 */
#include "OptionsFixture.h"

#include "kewa/options/PasswordPage.h"
#include "kewa/store/PasswordCodec.h"

#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace kewa::options::testing {
namespace {

struct PasswordCase {
    const char* name;
    const char* inForce; // the password the store holds, as typed when it was set
    const char* old;
    const char* fresh;
    const char* again;
    QString message;
    bool saved;
    const char* oldAfter; // the boxes' texts after the click
    const char* freshAfter;
    const char* againAfter;
};

// A wrong old password empties all three boxes, any refusal of the new password empties only the
// two new ones, and an accepted change leaves the typed texts. 2147483000 lies below the qint32
// maximum of 2147483647 and is still too large. The two rows with 012345 show that the old
// password matches only when typed without its leading zero.
const PasswordCase kCases[] = {
    {"Accepted", "580742", "580742", "123456", "123456", PasswordPage::kNewPasswordInForce, true, "580742",
     "123456", "123456"},
    {"WrongOldPasswordEmptiesAllBoxes", "580742", "580743", "123456", "123456", PasswordPage::kWrongOldPassword,
     false, "", "", ""},
    {"NewPasswordsDifferEmptyTheNewBoxes", "580742", "580742", "123456", "123465",
     PasswordPage::kNewPasswordsDiffer, false, "580742", "", ""},
    {"StartTextsMatchTheirOwnPassword", "907318", "907318", "907318", "907318", PasswordPage::kNewPasswordInForce,
     true, "907318", "907318", "907318"},
    {"StartTextsDoNotMatchAnother", "580742", "907318", "907318", "907318", PasswordPage::kWrongOldPassword, false,
     "", "", ""},
    {"LeadingZerosAreGoneFromTheOldPassword", "012345", "012345", "1", "1", PasswordPage::kWrongOldPassword, false,
     "", "", ""},
    {"OldPasswordTypedWithoutItsZeros", "012345", "12345", "1", "1", PasswordPage::kNewPasswordInForce, true,
     "12345", "1", "1"},
    {"NewPasswordThatIsNotANumberIsRefused", "580742", "580742", "12ab56", "12ab56", PasswordPage::kNotANumber,
     false, "580742", "", ""},
    {"EmptyNewPasswordIsRefused", "580742", "580742", "", "", PasswordPage::kNotANumber, false, "580742", "", ""},
    {"NewPasswordTooLargeToStoreIsRefused", "580742", "580742", "2147483000", "2147483000",
     PasswordPage::kTooLarge, false, "580742", "", ""},
    {"NewPasswordBeyondThirtyTwoBitsIsTooLarge", "580742", "580742", "99999999999", "99999999999",
     PasswordPage::kTooLarge, false, "580742", "", ""},
    {"NegativeNewPasswordBeyondThirtyTwoBitsIsTooLarge", "580742", "580742", "-99999999999", "-99999999999",
     PasswordPage::kTooLarge, false, "580742", "", ""},
    {"NewPasswordWithABlankIsNotANumber", "580742", "580742", "123 456", "123 456", PasswordPage::kNotANumber,
     false, "580742", "", ""},
};

class PasswordChange : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordChange, ChecksTheOldAndTheTwoNewBoxesAndSavesOnlyAGoodPassword)
{
    const PasswordCase c = GetParam();
    OptionsFixture f;
    // encodePassword turns inForce into the stored form, so each row starts from the password as
    // typed; 907318, the boxes' start text, then matches a store holding it and no other.
    const QString stored = store::encodePassword(QString::fromLatin1(c.inForce));
    f.setText("mima", stored);
    f.open();
    // A store that did not load would refuse every change for that reason alone, so the row stops
    // here.
    ASSERT_TRUE(f.model.isLoaded());
    f.find<QLineEdit>("Edit6")->setText(QString::fromLatin1(c.old));
    f.find<QLineEdit>("Edit7")->setText(QString::fromLatin1(c.fresh));
    f.find<QLineEdit>("Edit8")->setText(QString::fromLatin1(c.again));

    f.find<QToolButton>("SpeedButton10")->click();

    // Exactly one message per click, whether the change is saved or not.
    EXPECT_EQ(f.dialogs.messages, QStringList{c.message});
    EXPECT_EQ(f.find<QLineEdit>("Edit6")->text(), QString::fromLatin1(c.oldAfter));
    EXPECT_EQ(f.find<QLineEdit>("Edit7")->text(), QString::fromLatin1(c.freshAfter));
    EXPECT_EQ(f.find<QLineEdit>("Edit8")->text(), QString::fromLatin1(c.againAfter));
    if (c.saved) {
        EXPECT_EQ(f.text("mima"), store::encodePassword(QString::fromLatin1(c.fresh)));
        EXPECT_EQ(f.broadcast.codes, QList<qint32>{9});
        // The model holds the password as typed, while the store holds it encoded.
        EXPECT_EQ(f.model.settings().password, QString::fromLatin1(c.fresh));
    } else {
        EXPECT_EQ(f.text("mima"), stored);
        EXPECT_TRUE(f.broadcast.codes.isEmpty());
        // xgsz stays unset on every refusal.
        EXPECT_FALSE(f.flag("xgsz"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordChange, ::testing::ValuesIn(kCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PasswordPage, BoxesStartMaskedWithTheStartText)
{
    OptionsFixture f;
    f.open();
    for (const char* name : {"Edit6", "Edit7", "Edit8"}) {
        auto* box = f.find<QLineEdit>(name);
        // Each box starts with 907318, masked by '$' as the box's style reports it.
        EXPECT_EQ(box->text(), QStringLiteral("907318"));
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), u'$');
    }
}

struct TypingCase {
    const char* name;
    std::function<void(QLineEdit*)> type;
    const char* textAfter;
};

class TypingIntoTheStartText : public ::testing::TestWithParam<TypingCase> {};

TEST_P(TypingIntoTheStartText, TheFirstKeyReplacesTheStartText)
{
    OptionsFixture f;
    f.open();
    auto* box = f.find<QLineEdit>("Edit6");
    box->setFocus();
    // The first key press replaces the start text wherever the cursor is; after that the box edits
    // as usual.
    GetParam().type(box);
    EXPECT_EQ(box->text(), QString::fromUtf8(GetParam().textAfter));
}

// Home and Right before typing still replace the whole start text; after 58 and a Backspace the
// box edits as usual and gives 59; a box cleared and then typed 907318 appends the next key, since
// the start text is gone once the box was emptied.
const TypingCase kTypingCases[] = {
    {"Digits", [](QLineEdit* box) { QTest::keyClicks(box, "580742"); }, "580742"},
    {"AfterMovingTheCursor",
     [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClick(box, Qt::Key_Right);
         QTest::keyClicks(box, "12");
     },
     "12"},
    {"BackspaceEmptiesTheBox",
     [](QLineEdit* box) {
         QTest::keyClick(box, Qt::Key_Backspace);
         QTest::keyClicks(box, "7");
     },
     "7"},
    {"AfterTheFirstKeyTypingAppends",
     [](QLineEdit* box) {
         QTest::keyClicks(box, "58");
         QTest::keyClick(box, Qt::Key_Backspace);
         QTest::keyClicks(box, "9");
     },
     "59"},
    {"AnEmptiedBoxTakesWhatIsTyped",
     [](QLineEdit* box) {
         box->clear();
         QTest::keyClicks(box, "907318");
         QTest::keyClicks(box, "1");
     },
     "9073181"},
};

INSTANTIATE_TEST_SUITE_P(Cases, TypingIntoTheStartText, ::testing::ValuesIn(kTypingCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PasswordPage, PasswordsTypedIntoTheStartTextsAreAccepted)
{
    OptionsFixture f;
    f.open();
    for (const auto& [name, typed] : {std::pair{"Edit6", "580742"}, {"Edit7", "123456"}, {"Edit8", "123456"}}) {
        auto* box = f.find<QLineEdit>(name);
        QTest::mouseClick(box, Qt::LeftButton); // the cursor lands at the end of the start text
        QTest::keyClicks(box, typed);
    }
    // The old box must hold exactly 580742, the password the failed-load test also finds in the
    // model, so the typed digits must have replaced the start text.
    f.find<QToolButton>("SpeedButton10")->click();
    EXPECT_EQ(f.dialogs.messages, QStringList{QStringLiteral("您的新密码已经生效!")});
    EXPECT_EQ(f.model.settings().password, QStringLiteral("123456"));
}

TEST(PasswordPage, ClearEmptiesTheThreeBoxes)
{
    OptionsFixture f;
    f.open();
    // SpeedButton9 empties all three boxes, start text included.
    f.find<QToolButton>("SpeedButton9")->click();
    for (const char* name : {"Edit6", "Edit7", "Edit8"})
        EXPECT_TRUE(f.find<QLineEdit>(name)->text().isEmpty());
}

TEST(PasswordPage, AfterAFailedLoadTheNewPasswordIsNotAnnouncedAsInForce)
{
    OptionsFixture f;
    f.store.remove(QStringLiteral("yysb")); // read after the password
    f.open();
    // Opening after the failed load records messages of its own, cleared so that only the click's
    // message is compared.
    f.dialogs.messages.clear();
    f.find<QLineEdit>("Edit6")->setText(QStringLiteral("580742"));
    f.find<QLineEdit>("Edit7")->setText(QStringLiteral("1"));
    f.find<QLineEdit>("Edit8")->setText(QStringLiteral("1"));
    f.find<QToolButton>("SpeedButton10")->click();
    EXPECT_EQ(f.dialogs.messages, QStringList{PasswordPage::kNotLoaded});
    // The password loaded before the failure stays in the model, unchanged by the refused change.
    EXPECT_EQ(f.model.settings().password, QStringLiteral("580742"));
}

} // namespace
} // namespace kewa::options::testing
