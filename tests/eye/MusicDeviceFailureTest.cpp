// Music that cannot be opened: the error box must not stop the rest's clock. The box is
// the real one, and nobody answers it while the rest runs at a fast tick.
#include "RestRig.h"
#include "kewa/eye/FrontWindowDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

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

} // namespace
} // namespace kewa::testing
