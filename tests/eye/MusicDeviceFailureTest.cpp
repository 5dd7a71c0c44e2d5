// Music that cannot be opened: the error box must not stop the rest's clock. The box is
// the real one, and nobody answers it while the rest runs at a fast tick.
#include "RestRig.h"
#include "kewa/eye/FrontWindowDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

namespace kewa::testing {
namespace {

QMessageBox* openBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

TEST(MusicDeviceFailureTest, RestReachesItsEndOnTimeWhileTheBoxIsStillOpen)
{
    qputenv("KEWA_TICK_MS", "5");
    QTemporaryDir noInstall; // neither the chosen piece nor the stand-by music exists
    RestRig rig;
    rig.set([](store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 1);
        r.writeBool(QStringLiteral("tpbj"), false);
        r.writeBool(QStringLiteral("yybj"), true);
        r.writeInteger(QStringLiteral("xxsj"), 3);
    });
    eye::FrontWindowDialogs boxes;
    eye::RestProgram program(eye::ProgramServices{{rig.pointer, rig.keyboard, rig.beeper, rig.processes, boxes,
                                                   rig.clock, rig.uptime, rig.screen, rig.store.path(),
                                                   noInstall.path(), {}},
                                                  rig.owner, rig.random});
    bool ended = false;
    QObject::connect(&program, &eye::RestProgram::ended, [&] { ended = true; });
    boxes.setFrontWindow([&program] { return program.frontWindow(); });

    // Should the box hold the clock, answer it after a while so the test ends.
    int ticksWhenAnswered = -1;
    QTimer answer;
    answer.setSingleShot(true);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (QMessageBox* box = openBox()) {
            ticksWhenAnswered = program.restScreen().elapsedSeconds();
            box->accept();
        }
    });
    answer.start(20000);

    bool boxOpenAtTheEnd = false;
    QObject::connect(&program, &eye::RestProgram::ended, [&] { boxOpenAtTheEnd = openBox() != nullptr; });
    program.start();
    EXPECT_TRUE(RestRig::waitUntil([&] { return ended; }, 60000));
    qunsetenv("KEWA_TICK_MS");

    EXPECT_EQ(ticksWhenAnswered, -1) << "the box held the rest at tick " << ticksWhenAnswered;
    EXPECT_TRUE(boxOpenAtTheEnd);
    // The failed start tick (22 in mode 1) did not run to its end, so the end comes a tick later.
    EXPECT_EQ(program.restScreen().elapsedSeconds(), 175);
    EXPECT_FALSE(rig.keyboard.blocked);
    EXPECT_FALSE(rig.pointer.confined);
    if (QMessageBox* box = openBox())
        box->accept();
}

QRect onScreen(const QWidget* widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

std::string shown(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
           + std::to_string(r.height());
}

// The pointer is held inside the target area from the fourth tick: the box's OK button
// lies there, and the box covers neither the player nor the password box nor the whole
// area, whose double-click and password box keep working while it is open.
TEST(MusicDeviceFailureTest, TheBoxIsAnsweredInsideTheTargetAreaAndLeavesTheRestsControlsUsable)
{
    QTemporaryDir noInstall;
    RestRig rig;
    rig.screen.size = QSize(800, 600); // the offscreen screen's size
    rig.set([](store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3);
        r.writeBool(QStringLiteral("tpbj"), false);
        r.writeBool(QStringLiteral("yybj"), true);
    });
    eye::FrontWindowDialogs boxes;
    eye::RestProgram program(eye::ProgramServices{{rig.pointer, rig.keyboard, rig.beeper, rig.processes, boxes,
                                                   rig.clock, rig.uptime, rig.screen, rig.store.path(),
                                                   noInstall.path(), {}},
                                                  rig.owner, rig.random});
    boxes.setFrontWindow([&program] { return program.frontWindow(); });
    eye::RestScreen& rest = program.restScreen();
    rest.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rest));
    rest.onTick();
    rest.onTick(); // mode 3 starts the music here: it cannot be opened
    QMessageBox* box = openBox();
    ASSERT_NE(box, nullptr);

    const QRect target = rest.targetAreaOnScreen();
    const QRect ok = onScreen(box->button(QMessageBox::Ok));
    const QRect frame = box->frameGeometry();
    EXPECT_TRUE(target.contains(ok)) << shown(ok) << " outside " << shown(target);
    EXPECT_FALSE(frame.intersects(onScreen(rest.passwordBox()))) << shown(frame);
    EXPECT_FALSE(frame.intersects(onScreen(rest.playerBar()))) << shown(frame);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box holds the rest's windows";

    const QPoint beside = rest.targetArea()->mapFromGlobal(QPoint(target.right() - 5, target.center().y()));
    ASSERT_FALSE(box->frameGeometry().contains(target.right() - 5, target.center().y()));
    QTest::mouseDClick(rest.targetArea(), Qt::LeftButton, {}, beside);
    EXPECT_TRUE(rest.passwordBox()->isVisible());
    QTest::mouseClick(rest.passwordBox(), Qt::LeftButton);
    rest.passwordBox()->selectAll();
    QTest::keyClicks(rest.passwordBox(), "12");
    EXPECT_EQ(rest.passwordBox()->text(), QStringLiteral("12"));
    EXPECT_TRUE(box->isVisible());
    box->accept();
}

} // namespace
} // namespace kewa::testing
