/*
 * Verifies that X11SkipTaskbar, made for the application object, puts both the skip-taskbar and
 * skip-pager atoms in _NET_WM_STATE of shown windows. It covers a plain window, a top-most tool
 * window and an owned message box, each with no window manager and under Openbox. The test finds
 * windows on the server by title with waitForMappedWindow and reads their atom lists with
 * atomListProperty. Each window is shown, checked and hidden twice, because a manager clears the
 * state when a window is unmapped.
 */
#include "Suites.h"

#include "kewa/platform/X11SkipTaskbar.h"
#include "kewa/testing/OpenboxSession.h"
#include "kewa/testing/XvfbTools.h"

#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace kewa::testing;

namespace {

const QString kSkipTaskbar = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
const QString kSkipPager = QStringLiteral("_NET_WM_STATE_SKIP_PAGER");

// Both atoms must be present; either alone fails.
bool skipsTaskbarAndPager(const QStringList& state)
{
    return state.contains(kSkipTaskbar) && state.contains(kSkipPager);
}

// A window of each kind the rest program shows: a plain window, a top-most tool window,
// and a message box owned by one of them.
std::unique_ptr<QWidget> makeWindow(const QString& kind, QWidget* owner)
{
    // The message box gets the owner as parent, so it is shown as the owner's dialog.
    if (kind == QLatin1String("box"))
        return std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("探针"), QStringLiteral("kewa"),
                                             QMessageBox::Ok, owner);
    // "tool" is a frameless, top-most tool window; any other kind is a frameless plain window.
    const Qt::WindowFlags flags = kind == QLatin1String("tool")
                                      ? Qt::Window | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                                      : Qt::Window | Qt::FramelessWindowHint;
    auto window = std::make_unique<QWidget>(nullptr, flags);
    window->setWindowTitle(QStringLiteral("探针"));
    window->setGeometry(50, 60, 200, 100);
    return window;
}

} // namespace

class SkipTaskbarTest : public QObject
{
    Q_OBJECT

public:
    explicit SkipTaskbarTest(const QString& display) : m_display(display) {}

private slots:
    void everyShowKeepsTheWindowOffTheTaskbar_data();
    void everyShowKeepsTheWindowOffTheTaskbar();

private:
    QString m_display;
};

void SkipTaskbarTest::everyShowKeepsTheWindowOffTheTaskbar_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<QString>("kind");
    // Six rows, bare or openbox times plain, tool or box, named for example "openbox tool".
    for (const bool manager : {false, true}) {
        for (const char* kind : {"plain", "tool", "box"})
            QTest::addRow("%s %s", manager ? "openbox" : "bare", kind) << manager << QString::fromLatin1(kind);
    }
}

void SkipTaskbarTest::everyShowKeepsTheWindowOffTheTaskbar()
{
    QFETCH(bool, windowManager);
    QFETCH(QString, kind);
    // Held by pointer so bare rows start no manager; when present, Openbox runs until the test
    // function returns.
    std::unique_ptr<OpenboxSession> openbox;
    if (windowManager)
        openbox = std::make_unique<OpenboxSession>(m_display);
    kewa::platform::X11SkipTaskbar skipTaskbar(QCoreApplication::instance());

    QWidget owner(nullptr, Qt::Window | Qt::FramelessWindowHint);
    owner.setWindowTitle(QStringLiteral("主人"));
    owner.setGeometry(300, 300, 100, 100);
    owner.show();
    // Waits until the owner is mapped, so it exists on the server before the probe window that may
    // name it is created.
    QVERIFY(waitForMappedWindow(m_display, QStringLiteral("主人")) != 0);
    const std::unique_ptr<QWidget> window = makeWindow(kind, &owner);

    // Hidden and shown again: a window manager drops the state of a window it unmaps.
    for (int round = 1; round <= 2; ++round) {
        window->show();
        const unsigned long id = waitForMappedWindow(m_display, QStringLiteral("探针"));
        QVERIFY2(id != 0, "the window was not mapped");
        // Read afresh from the server in each round, not cached from the first.
        const QStringList state = atomListProperty(m_display, id, QStringLiteral("_NET_WM_STATE"));
        QVERIFY2(skipsTaskbarAndPager(state),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(state.join(u' '))));
        if (kind == QLatin1String("tool"))
            QVERIFY(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))); // Qt's own states are kept
        if (windowManager) // it is managed, not merely marked
            QTRY_VERIFY(!atomListProperty(m_display, id, QStringLiteral("_NET_WM_ALLOWED_ACTIONS")).isEmpty());
        window->hide();
        if (windowManager)
            QTRY_VERIFY(!skipsTaskbarAndPager(atomListProperty(m_display, id, QStringLiteral("_NET_WM_STATE"))));
    }
}

std::unique_ptr<QObject> makeSkipTaskbarTest(const QString& display)
{
    return std::make_unique<SkipTaskbarTest>(display);
}

#include "SkipTaskbarTest.moc"
