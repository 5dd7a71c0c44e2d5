/*
 * Checks X11KeyboardBlocker on a live display, using OtherClient as a second program that tries to
 * grab the keyboard. While the blocker holds its grab, that client gets AlreadyGrabbed; after
 * unblock or destruction it gets GrabSuccess. The tests also check that the blocker keeps trying
 * when another client holds the keyboard first, and that the program's own focused box still gets
 * keys typed with xdotool. Each test that grabs with OtherClient ungrabs before it ends, so the
 * display is free for the next.
 */
#include "Suites.h"

#include "kewa/platform/X11KeyboardBlocker.h"
#include "kewa/testing/XvfbTools.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "OtherClient.h"

using kewa::platform::X11KeyboardBlocker;
using kewa::testing::xdotool;

namespace {

// Counts Escape presses before QLineEdit handles them, so the test can see that Escape arrived
// even though the text does not change.
class PasswordBox : public QLineEdit {
public:
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape)
            ++escapes;
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

class KeyboardBlockerTest : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardBlockerTest(const QString& display) : m_display(display) {}

private slots:
    void otherProgramsCannotGrabWhileBlocked();
    void ownFocusedBoxStillGetsKeys();
    void retriesUntilAnotherClientLetsGo();
    void destructionUnblocks();

private:
    QString m_display;
};

void KeyboardBlockerTest::otherProgramsCannotGrabWhileBlocked()
{
    OtherClient other(m_display);
    X11KeyboardBlocker blocker;
    blocker.block();
    QVERIFY(blocker.isHeld());
    QCOMPARE(other.grabKeyboard(), QStringLiteral("AlreadyGrabbed"));
    // A second block while held must not stack; the single unblock below must be enough for the
    // other client to grab.
    blocker.block(); // again while held: still one grab
    blocker.unblock();
    QVERIFY(!blocker.isHeld());
    QCOMPARE(other.grabKeyboard(), QStringLiteral("GrabSuccess"));
    other.ungrab();
}

void KeyboardBlockerTest::ownFocusedBoxStillGetsKeys()
{
    X11KeyboardBlocker blocker;
    // Blocked before our window exists, as the rest screen does at its set-up.
    blocker.block();
    QVERIFY(blocker.isHeld());

    PasswordBox box;
    box.setGeometry(300, 300, 200, 30);
    box.show();
    box.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTRY_VERIFY(box.hasFocus());

    // Typed by xdotool while the grab is held. The keys must reach our focused window, not be
    // swallowed.
    xdotool(m_display, {QStringLiteral("type"), QStringLiteral("580742")});
    QTRY_COMPARE(box.text(), QStringLiteral("580742"));
    xdotool(m_display, {QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_COMPARE(box.escapes, 1);

    OtherClient other(m_display);
    // Delivering keys to our box has not released the grab.
    QCOMPARE(other.grabKeyboard(), QStringLiteral("AlreadyGrabbed"));
}

void KeyboardBlockerTest::retriesUntilAnotherClientLetsGo()
{
    OtherClient other(m_display);
    QCOMPARE(other.grabKeyboard(), QStringLiteral("GrabSuccess"));
    X11KeyboardBlocker blocker;
    blocker.block();
    // The other client holds the keyboard, so the first attempt fails and nothing is held yet.
    QVERIFY(!blocker.isHeld());
    other.ungrab();
    // Once the other client lets go, the blocker gets the grab within 5 s without another call.
    QTRY_VERIFY_WITH_TIMEOUT(blocker.isHeld(), 5000);
    QCOMPARE(other.grabKeyboard(), QStringLiteral("AlreadyGrabbed"));
}

void KeyboardBlockerTest::destructionUnblocks()
{
    OtherClient other(m_display);
    {
        X11KeyboardBlocker blocker;
        blocker.block();
        QVERIFY(blocker.isHeld());
    }
    // Destroying the blocker released the keyboard.
    QCOMPARE(other.grabKeyboard(), QStringLiteral("GrabSuccess"));
    other.ungrab();
}

std::unique_ptr<QObject> makeKeyboardBlockerTest(const QString& display)
{
    return std::make_unique<KeyboardBlockerTest>(display);
}

#include "KeyboardBlockerTest.moc"
