/*
 * Exercises X11PointerConfiner on a live display with the pointer moved by xdotool and read back
 * through pointerPosition. Confining pulls the pointer into kTarget and clamps later moves to its
 * edges. Confining again to a new rectangle follows it, and release or destruction frees the
 * pointer. Repeated confines keep a single extra root window, and clicks on our own window still
 * arrive. init parks the pointer at (5, 5), outside kTarget, before each test and each data row.
 */
#include "Suites.h"

#include "kewa/platform/X11PointerConfiner.h"
#include "kewa/testing/XvfbTools.h"

#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include "OtherClient.h"

using kewa::platform::X11PointerConfiner;
using kewa::testing::pointerPosition;
using kewa::testing::xdotool;

namespace {

// Where the rest screen's target area lies on a 1024 x 768 screen.
const QRect kTarget(324, 480, 342, 74);

// Counts presses and double clicks delivered to our own window while it lies under the grab.
class ClickTarget : public QWidget {
public:
    int presses = 0;
    int doubleClicks = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseDoubleClickEvent(QMouseEvent*) override { ++doubleClicks; }
};

} // namespace

class PointerConfinerTest : public QObject
{
    Q_OBJECT

public:
    explicit PointerConfinerTest(const QString& display) : m_display(display) {}

private slots:
    void init();
    void movesStayInsideTheRectangle_data();
    void movesStayInsideTheRectangle();
    void followsAMovedRectangle();
    void releaseFreesThePointer();
    void repeatedConfineKeepsOneWindowAndReleaseRemovesIt();
    void ownWindowStillGetsDoubleClicks();
    void retriesUntilAnotherClientLetsGo();
    void destructionReleases();

private:
    // (-1, -1) stands for an unreadable position, so comparisons fail and print that value.
    QPoint pointer() const { return pointerPosition(m_display).value_or(QPoint(-1, -1)); }
    void moveTo(QPoint point) const
    {
        xdotool(m_display, {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y())});
    }

    QString m_display;
};

void PointerConfinerTest::init()
{
    moveTo(QPoint(5, 5));
    QTRY_COMPARE(pointer(), QPoint(5, 5));
}

void PointerConfinerTest::movesStayInsideTheRectangle_data()
{
    QTest::addColumn<QPoint>("target");
    QTest::addColumn<QPoint>("expected");
    // QRect's bottomRight is (left+width-1, top+height-1) = (665, 553) and topLeft is (324, 480).
    // Both are inclusive, so a move to (0, 0) clamps to (324, 480).
    QTest::newRow("screen origin") << QPoint(0, 0) << kTarget.topLeft();
    QTest::newRow("beyond the far corner") << QPoint(5000, 5000) << kTarget.bottomRight();
    QTest::newRow("bottom-right corner itself") << kTarget.bottomRight() << kTarget.bottomRight();
    QTest::newRow("inside") << QPoint(400, 500) << QPoint(400, 500);
    // The y value 510 lies inside 480..553, so only x is clamped, to 324.
    QTest::newRow("left of it") << QPoint(10, 510) << QPoint(kTarget.left(), 510);
    QTest::newRow("above it") << QPoint(600, 0) << QPoint(600, kTarget.top());
}

void PointerConfinerTest::movesStayInsideTheRectangle()
{
    QFETCH(QPoint, target);
    QFETCH(QPoint, expected);
    X11PointerConfiner confiner;
    confiner.confine(kTarget);
    QVERIFY(confiner.isHeld());
    // The grab brings the pointer into the rectangle at once.
    QTRY_VERIFY(kTarget.contains(pointer()));
    moveTo(target);
    QTRY_COMPARE(pointer(), expected);
}

void PointerConfinerTest::followsAMovedRectangle()
{
    X11PointerConfiner confiner;
    confiner.confine(kTarget);
    QTRY_VERIFY(kTarget.contains(pointer()));
    // The moved rectangle is (24, 80, 342, 74), so its topRight is (365, 80), where the move to
    // (1000, 0) must end.
    const QRect moved = kTarget.translated(-300, -400);
    confiner.confine(moved);
    QTRY_VERIFY2(moved.contains(pointer()), qPrintable(QStringLiteral("pointer at %1,%2").arg(pointer().x()).arg(pointer().y())));
    moveTo(QPoint(1000, 0));
    QTRY_COMPARE(pointer(), moved.topRight());
}

void PointerConfinerTest::releaseFreesThePointer()
{
    X11PointerConfiner confiner;
    confiner.confine(kTarget);
    moveTo(QPoint(0, 0));
    QTRY_COMPARE(pointer(), kTarget.topLeft());
    confiner.release();
    QVERIFY(!confiner.isHeld());
    moveTo(QPoint(0, 0));
    QTRY_COMPARE(pointer(), QPoint(0, 0));
    moveTo(QPoint(1023, 767));
    QTRY_COMPARE(pointer(), QPoint(1023, 767));
}

void PointerConfinerTest::repeatedConfineKeepsOneWindowAndReleaseRemovesIt()
{
    OtherClient other(m_display);
    const int before = other.rootChildren();
    X11PointerConfiner confiner;
    for (int tick = 0; tick < 50; ++tick)
        confiner.confine(tick < 40 ? kTarget : kTarget.translated(tick, 0));
    QVERIFY(confiner.isHeld());
    // Exactly one window more than before: the confiner reuses its window rather than adding one
    // per call.
    QCOMPARE(other.rootChildren(), before + 1);
    confiner.release();
    QCOMPARE(other.rootChildren(), before);
}

void PointerConfinerTest::ownWindowStillGetsDoubleClicks()
{
    ClickTarget target;
    target.setWindowFlags(Qt::FramelessWindowHint);
    target.setGeometry(kTarget);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    X11PointerConfiner confiner;
    confiner.confine(kTarget);
    QVERIFY(confiner.isHeld());
    moveTo(kTarget.center());
    QTRY_COMPARE(pointer(), kTarget.center());
    xdotool(m_display, {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                        QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    QTRY_COMPARE(target.doubleClicks, 1);
    // Clicks on our own window do not end the grab.
    moveTo(QPoint(0, 0));
    // Still held: a move to (0, 0) clamps to kTarget's top-left corner.
    QTRY_COMPARE(pointer(), kTarget.topLeft());
}

void PointerConfinerTest::retriesUntilAnotherClientLetsGo()
{
    OtherClient other(m_display);
    QCOMPARE(other.grabPointer(), QStringLiteral("GrabSuccess"));
    X11PointerConfiner confiner;
    confiner.confine(kTarget);
    // Another client holds the pointer, so the first attempt fails.
    QVERIFY(!confiner.isHeld());
    other.ungrab();
    QTRY_VERIFY_WITH_TIMEOUT(confiner.isHeld(), 5000);
    moveTo(QPoint(0, 0));
    QTRY_COMPARE(pointer(), kTarget.topLeft());
}

void PointerConfinerTest::destructionReleases()
{
    OtherClient other(m_display);
    const int before = other.rootChildren();
    {
        X11PointerConfiner confiner;
        confiner.confine(kTarget);
        QVERIFY(confiner.isHeld());
        // While the confiner holds the pointer, no other client can grab it.
        QCOMPARE(other.grabPointer(), QStringLiteral("AlreadyGrabbed"));
    }
    QCOMPARE(other.grabPointer(), QStringLiteral("GrabSuccess"));
    other.ungrab();
    // Destruction also removed the confiner's window from the root.
    QCOMPARE(other.rootChildren(), before);
}

std::unique_ptr<QObject> makePointerConfinerTest(const QString& display)
{
    return std::make_unique<PointerConfinerTest>(display);
}

#include "PointerConfinerTest.moc"
