/*
 * Tests SpinEdit, a line edit with numeric limits: typed text is kept as typed, and only when
 * focus leaves is a number outside the range pulled back to it (9 becomes 8 for the range 3 to 8).
 * Text inside the range, or text that is not a number, stays untouched. Only digits, signs and the
 * point can be typed, and up/down steps stop at the limits.
 */
#include "kewa/widgets/SpinEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kewa::widgets {
namespace {

// Range 3 to 8, one character, starting at "3"; the spy is cleared so it counts only the test's
// own changes.
struct SpinEditFixture : ::testing::Test {
    SpinEdit box;
    QSignalSpy changes{&box, &QLineEdit::textChanged};

    void SetUp() override
    {
        box.setRange(3, 8);
        box.setMaxLength(1);
        box.setText(QStringLiteral("3"));
        changes.clear();
    }
    void leave()
    {
        // Sends FocusOut straight to the box, so no real focus or shown window is needed.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&box, &out);
    }
};

TEST_F(SpinEditFixture, TypedTextIsKeptAsTypedUntilTheBoxIsLeft)
{
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("9"));
    EXPECT_EQ(box.text(), QStringLiteral("9"));
    // Backspace and "9" each emit one change; pulling the value back to 8 on leaving emits the
    // third.
    EXPECT_EQ(changes.count(), 2);
    leave();
    EXPECT_EQ(box.text(), QStringLiteral("8"));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(SpinEditFixture, LeavingWithATextInsideTheLimitsChangesNothing)
{
    box.setText(QStringLiteral("5"));
    changes.clear();
    leave();
    EXPECT_EQ(box.text(), QStringLiteral("5"));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SpinEditFixture, ATextThatIsNotANumberStaysWhenLeft)
{
    box.clear();
    changes.clear();
    leave();
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SpinEditFixture, OnlyDigitsSignsAndThePointCanBeTyped)
{
    box.setMaxLength(4);
    box.clear();
    QTest::keyClicks(&box, QStringLiteral("a-b1.x"));
    // The letters and "x" are dropped as they are typed, leaving "-1.".
    EXPECT_EQ(box.text(), QStringLiteral("-1."));
}

TEST_F(SpinEditFixture, StepsStayInsideTheLimits)
{
    box.setText(QStringLiteral("7"));
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.text(), QStringLiteral("8"));
    box.clear();
    box.stepUp(); // an empty box counts as its minimum
    EXPECT_EQ(box.text(), QStringLiteral("4"));
    box.setText(QStringLiteral("3"));
    // Stepping down from the minimum leaves the text at 3.
    box.stepDown();
    EXPECT_EQ(box.text(), QStringLiteral("3"));
}

} // namespace
} // namespace kewa::widgets
