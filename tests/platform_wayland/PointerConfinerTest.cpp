/*
 * Checks against sway that a WaylandPointerConfiner keeps the pointer inside a rectangle of the
 * window it is given, lets the pointer go on release, and follows a new rectangle. init shows a
 * full-screen PointerWindow, gives the confiner a callback that returns the window's native
 * handle, and moves the pointer to 20,20. cleanup releases the confiner before destroying the
 * window, so no hold outlives its window. Positions are read back from the window's last mouse
 * event. These match output coordinates because the window covers the only output.
 */
#include "Suites.h"

#include "kewa/platform/WaylandPointerConfiner.h"
#include "kewa/testing/SwaySession.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

using kewa::testing::SwaySession;

namespace {

// A full-screen window on the only output: its coordinates are the output's, so the
// pointer's last position over it is where the compositor keeps the pointer.
class PointerWindow : public QWidget {
public:
    // Mouse tracking delivers moves with no button pressed; without it, last would change only
    // during drags.
    PointerWindow() { setMouseTracking(true); }
    // -1,-1 lies outside any window, so a test waiting for a real position can never pass on the
    // starting value.
    QPoint last{-1, -1};

protected:
    void mouseMoveEvent(QMouseEvent* event) override { last = event->position().toPoint(); }
    // Enter events are recorded too, since the first position after the window appears may arrive
    // as an enter rather than a move.
    void enterEvent(QEnterEvent* event) override { last = event->position().toPoint(); }
};

class PointerConfinerTest : public QObject {
    Q_OBJECT

public:
    explicit PointerConfinerTest(SwaySession& sway) : m_sway(sway) {}

private slots:
    void init()
    {
        m_window = std::make_unique<PointerWindow>();
        m_window->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(m_window->isActiveWindow());
        // The confiner gets a callback rather than a window, because windowHandle() stays null
        // until the widget is shown.
        m_confiner.setWindow([this] { return m_window->windowHandle(); });
        QVERIFY(m_sway.pointerTo(20, 20));
        // Confirms the window sees pointer motion before any test relies on last.
        QTRY_COMPARE(m_window->last, QPoint(20, 20));
    }

    void cleanup()
    {
        m_confiner.release();
        m_window.reset();
    }

    // Every way out of the rectangle: far beyond each side and the corners.
    void motionStaysInsideTheRectangle_data()
    {
        // Each row is a relative motion far larger than the window, pushing the pointer past one
        // side or corner.
        QTest::addColumn<QPointF>("motion");
        QTest::newRow("left") << QPointF(-2000, 0);
        QTest::newRow("right") << QPointF(2000, 0);
        QTest::newRow("up") << QPointF(0, -2000);
        QTest::newRow("down") << QPointF(0, 2000);
        QTest::newRow("down right") << QPointF(2000, 2000);
    }

    void motionStaysInsideTheRectangle()
    {
        QFETCH(QPointF, motion);
        const QRect area(400, 300, 342, 74);
        m_confiner.confine(area);
        // The pointer is placed at the centre first, because a Wayland confinement only becomes
        // active while the pointer is inside its region.
        QVERIFY(m_sway.pointerTo(area.center().x(), area.center().y()));
        QTRY_VERIFY(m_confiner.isHeld());
        QTRY_COMPARE(m_window->last, area.center());

        QVERIFY(m_sway.movePointer(motion.x(), motion.y()));
        // A second, smaller push in the same direction checks that the pointer is still held once
        // it has reached the border.
        QVERIFY(m_sway.movePointer(motion.x() / 2, motion.y() / 2));
        // A fixed wait is used because a pointer that does not move sends no event that could be
        // polled for.
        QTest::qWait(200);
        QVERIFY2(area.contains(m_window->last), qPrintable(QStringLiteral("pointer at %1,%2")
                                                               .arg(m_window->last.x())
                                                               .arg(m_window->last.y())));
    }

    void releasedPointerMovesFreely()
    {
        const QRect area(400, 300, 342, 74);
        m_confiner.confine(area);
        QVERIFY(m_sway.pointerTo(area.center().x(), area.center().y()));
        QTRY_VERIFY(m_confiner.isHeld());
        m_confiner.release();
        QVERIFY(!m_confiner.isHeld());
        QVERIFY(m_sway.movePointer(-300, -250));
        // The centre of the area is 570,336. Moving by -300,-250 gives 270,86, which is outside
        // the area, so reaching that point proves the pointer was released.
        QTRY_COMPARE(m_window->last, area.center() - QPoint(300, 250));
    }

    // The rest recomputes its rectangle at every tick; a moved one holds at once.
    void aNewRectangleReplacesTheOld()
    {
        m_confiner.confine(QRect(400, 300, 342, 74));
        // The point 500,330 lies in the first rectangle and 120,120 lies in the moved one. The new
        // rectangle must hold with no release in between.
        QVERIFY(m_sway.pointerTo(500, 330));
        QTRY_VERIFY(m_confiner.isHeld());
        const QRect moved(100, 100, 50, 50);
        m_confiner.confine(moved);
        QVERIFY(m_sway.pointerTo(120, 120));
        QTRY_VERIFY(m_confiner.isHeld());
        QVERIFY(m_sway.movePointer(1000, 1000));
        QTest::qWait(200);
        // Without the new hold, a push of 1000,1000 from 120,120 would carry the pointer far
        // beyond 100..149.
        QVERIFY(moved.contains(m_window->last));
    }

    // Before the window is shown there is nothing to hold the pointer in: the next call does.
    void aWindowNotShownYetIsTriedAgainAtTheNextCall()
    {
        PointerWindow later;
        // This test uses a confiner of its own, bound to a widget that has no native window yet.
        kewa::platform::WaylandPointerConfiner confiner;
        confiner.setWindow([&later] { return later.windowHandle(); });
        const QRect area(200, 200, 100, 40);
        confiner.confine(area);
        // There is nothing to hold yet, since the handle is null until later is shown.
        QVERIFY(!confiner.isHeld());
        // m_window is hidden so that the compositor focuses later instead.
        m_window->hide();
        later.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&later));
        QTRY_VERIFY(later.isActiveWindow());
        // This second call, with the same area, is the one that takes hold now that the window
        // exists.
        confiner.confine(area);
        QVERIFY(m_sway.pointerTo(250, 220));
        QTRY_VERIFY(confiner.isHeld());
        QVERIFY(m_sway.movePointer(-900, 900));
        QTest::qWait(200);
        QVERIFY(area.contains(later.last));
    }

private:
    SwaySession& m_sway;
    // A new window is made in each init and destroyed in cleanup, after the release.
    std::unique_ptr<PointerWindow> m_window;
    // All tests share this confiner; the setWindow call in init rebinds it to the new window each
    // time.
    kewa::platform::WaylandPointerConfiner m_confiner;
};

} // namespace

std::unique_ptr<QObject> makePointerConfinerTest(SwaySession& sway)
{
    // Called from the suite map in SwaySuiteMain.
    return std::make_unique<PointerConfinerTest>(sway);
}

#include "PointerConfinerTest.moc"
