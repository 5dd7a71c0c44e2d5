/*
 * Checks against a running sway session that a WaylandKeyboardBlocker stops the compositor's
 * workspace hot keys from acting while one of the program's windows is shown, and sends them to
 * that window instead. Each slot uses the SwaySession handed to the factory at the end. init first
 * returns the session to workspace 1, so a hot key that gets through shows up as a change of the
 * focused workspace. KeyWindow records what Qt delivers, and each test compares that record with
 * the workspace sway reports.
 */
#include "Suites.h"

#include "kewa/platform/WaylandKeyboardBlocker.h"
#include "kewa/testing/SwaySession.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

using kewa::testing::SwaySession;
namespace keys = kewa::testing;

namespace {

// A full-screen window that remembers the keys it got.
class KeyWindow : public QWidget {
public:
    // Each press is stored as modifiers plus key, so a chord such as Super+2 becomes one entry
    // that can be compared with a QKeySequence.
    QList<QKeySequence> received;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Qt::Key turns the key code into a value that combines with the modifier flags for
        // QKeySequence. Key releases are never recorded, since only keyPressEvent is overridden.
        received << QKeySequence(event->modifiers() | Qt::Key(event->key()));
    }
};

class KeyboardBlockerTest : public QObject {
    Q_OBJECT

public:
    explicit KeyboardBlockerTest(SwaySession& sway) : m_sway(sway) {}

private slots:
    void init()
    {
        m_sway.message({QStringLiteral("workspace"), QStringLiteral("1")});
        // The switch happens asynchronously in sway, so QTRY_COMPARE polls until the focused
        // workspace is reported as 1 instead of assuming it.
        QTRY_COMPARE(m_sway.focusedWorkspace(), QStringLiteral("1"));
    }

    // The rest blocks at its set-up and shows its windows later, as here.
    void hotKeysReachTheWindowShownAfterBlockingAndTheCompositorAgainAfterUnblocking_data()
    {
        // chord lists evdev codes from Suites.h that SwaySession::keys presses together. workspace
        // is where sway's binding leads once the keys are unblocked. asReceived is how the window
        // must see the chord while it is blocked.
        QTest::addColumn<QList<int>>("chord");
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QKeySequence>("asReceived");
        QTest::newRow("Super+2") << QList<int>{keys::kLeftMeta, keys::kKey2} << QStringLiteral("2")
                                 << QKeySequence(Qt::META | Qt::Key_2);
        // workspaceKeys binds Alt+Tab to workspace 3, so this row tests a second modifier and a
        // second target.
        QTest::newRow("Alt+Tab") << QList<int>{keys::kLeftAlt, keys::kTab} << QStringLiteral("3")
                                 << QKeySequence(Qt::ALT | Qt::Key_Tab);
    }

    void hotKeysReachTheWindowShownAfterBlockingAndTheCompositorAgainAfterUnblocking()
    {
        QFETCH(QList<int>, chord);
        QFETCH(QString, workspace);
        QFETCH(QKeySequence, asReceived);
        // block() is called before any window exists, so the window shown afterwards has to take
        // up the hold. The test therefore waits for isHeld() instead of checking it at once.
        kewa::platform::WaylandKeyboardBlocker blocker;
        blocker.block();
        KeyWindow window;
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(blocker.isHeld());

        QVERIFY(m_sway.keys(chord));
        QTRY_VERIFY(window.received.contains(asReceived));
        // The focus is still on workspace 1, which shows the compositor did not act on the chord
        // that went to the window.
        QCOMPARE(m_sway.focusedWorkspace(), QStringLiteral("1"));

        blocker.unblock();
        // This is checked without waiting, so unblock() must drop the hold synchronously.
        QVERIFY(!blocker.isHeld());
        QVERIFY(m_sway.keys(chord));
        // The same chord now reaches sway's binding and moves the focus to the workspace given in
        // the row.
        QTRY_COMPARE(m_sway.focusedWorkspace(), workspace);
    }

    // Whichever of our windows the compositor focuses holds the hot keys.
    void aSecondWindowShownWhileBlockedHoldsThemToo()
    {
        kewa::platform::WaylandKeyboardBlocker blocker;
        // Side by side: the compositor focuses the newer.
        KeyWindow first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        blocker.block();
        QTRY_VERIFY(blocker.isHeld());
        KeyWindow second;
        second.resize(300, 200);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        // Waiting for activation makes sure the chord below goes to the newer window.
        QTRY_VERIFY(second.isActiveWindow());

        QVERIFY(m_sway.keys({keys::kLeftMeta, keys::kKey2}));
        // Either window may have received the chord. What matters is that the compositor did not
        // switch workspace.
        QTRY_VERIFY(!(first.received + second.received).isEmpty());
        QCOMPARE(m_sway.focusedWorkspace(), QStringLiteral("1"));
    }

    void aWindowHiddenAndShownAgainGetsItsHoldBack()
    {
        kewa::platform::WaylandKeyboardBlocker blocker;
        blocker.block();
        KeyWindow window;
        window.showFullScreen();
        QTRY_VERIFY(blocker.isHeld());
        window.hide();
        // Hiding the only window drops the hold. Showing it again must take the hold back without
        // another call to block().
        QTRY_VERIFY(!blocker.isHeld());
        window.showFullScreen();
        QTRY_VERIFY(blocker.isHeld());
        QVERIFY(m_sway.keys({keys::kLeftMeta, keys::kKey2}));
        QTRY_VERIFY(window.received.contains(QKeySequence(Qt::META | Qt::Key_2)));
        QCOMPARE(m_sway.focusedWorkspace(), QStringLiteral("1"));
    }

private:
    // main owns the session object and keeps it alive on its stack while the suite runs.
    SwaySession& m_sway;
};

} // namespace

std::unique_ptr<QObject> makeKeyboardBlockerTest(SwaySession& sway)
{
    // This is the entry for the suite map in SwaySuiteMain. The test keeps a reference to the
    // session, so the session must outlive it.
    return std::make_unique<KeyboardBlockerTest>(sway);
}

#include "KeyboardBlockerTest.moc"
