/*
 * Runs the X11 platform classes on the offscreen platform, where no X server is reachable, and
 * checks that each one quietly does nothing. Grabs stay unheld, release and beep return, and idle
 * time stays unknown. The factory ignores the display it is given, since this suite has no server.
 */
#include "Suites.h"

#include "kewa/platform/PrimaryScreenGeometry.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/platform/X11IdleTime.h"
#include "kewa/platform/X11KeyboardBlocker.h"
#include "kewa/platform/X11PointerConfiner.h"

#include <QTest>

// On a platform without X (offscreen) the real implementations must do nothing, quietly.
class WithoutX11Test : public QObject
{
    Q_OBJECT

private slots:
    void grabsDoNothing();
};

void WithoutX11Test::grabsDoNothing()
{
    kewa::platform::X11PointerConfiner confiner;
    kewa::platform::X11KeyboardBlocker blocker;
    confiner.confine(QRect(10, 10, 100, 50));
    blocker.block();
    QVERIFY(!confiner.isHeld());
    QVERIFY(!blocker.isHeld());
    // Release and unblock are called though nothing was held; they only need to return without
    // effect.
    confiner.release();
    blocker.unblock();
    kewa::platform::X11Beeper().beep();
    QVERIFY(!kewa::platform::PrimaryScreenGeometry().screenSize().isEmpty());
    QCOMPARE(kewa::platform::X11IdleTime().idleMilliseconds(), std::nullopt); // unknown, not 0
}

std::unique_ptr<QObject> makeWithoutX11Test(const QString&)
{
    return std::make_unique<WithoutX11Test>();
}

#include "WithoutX11Test.moc"
