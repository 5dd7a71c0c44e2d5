#include "Suites.h"

#include "kewa/platform/WaylandKeyboardBlocker.h"
#include "kewa/platform/WaylandPointerConfiner.h"
#include "kewa/testing/SwaySession.h"

#include <QTest>
#include <QWidget>

using kewa::testing::SwaySession;

namespace {

// A seat that never had a pointer or a keyboard (a machine without a mouse, or the
// compositor's devices not yet there): asking it for a pointer would be a protocol error
// that ends the program, so the rest must hold what it can and go on.
class WithoutPointerTest : public QObject {
    Q_OBJECT

public:
    explicit WithoutPointerTest(SwaySession&) {}

private slots:
    void confiningWithoutAPointerLeavesTheProgramRunning()
    {
        QWidget window;
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        kewa::platform::WaylandPointerConfiner confiner;
        confiner.setWindow([&window] { return window.windowHandle(); });
        kewa::platform::WaylandKeyboardBlocker blocker;
        blocker.block();
        for (int tick = 0; tick < 3; ++tick) {
            confiner.confine(QRect(100, 100, 342, 74));
            QTest::qWait(100);
        }
        QVERIFY(!confiner.isHeld());
        confiner.release();
        blocker.unblock();
        // Still connected: a window shown now is exposed.
        QWidget later;
        later.show();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
    }
};

} // namespace

std::unique_ptr<QObject> makeWithoutPointerTest(SwaySession& sway)
{
    return std::make_unique<WithoutPointerTest>(sway);
}

#include "WithoutPointerTest.moc"
