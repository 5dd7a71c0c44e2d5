/*
 * Checks the Wayland session helpers against the running sway. missingWaylandRestProtocols must
 * report that nothing is missing, and must give no answer when no compositor can be reached.
 * prepareWaylandRestSession must choose Qt's wayland platform. Each test puts its changed
 * environment variable back before any check, so a failed check cannot carry the change into the
 * next test.
 */
#include "Suites.h"

#include "kewa/platform/WaylandSession.h"
#include "kewa/testing/SwaySession.h"

#include <QTest>

using kewa::testing::SwaySession;

namespace {

class SessionChoiceTest : public QObject {
    Q_OBJECT

public:
    // The session is not used; the parameter is there only to match the factory type in
    // SwaySuiteMain.
    explicit SessionChoiceTest(SwaySession&) {}

private slots:
    void swayOffersEverythingARestNeeds()
    {
        const std::optional<QStringList> missing = kewa::platform::missingWaylandRestProtocols();
        // An empty list, as opposed to nullopt, means the compositor was asked and lacks nothing.
        QVERIFY(missing.has_value());
        QCOMPARE(*missing, QStringList());
    }

    void withoutACompositorNothingCanBeAsked()
    {
        const QByteArray saved = qgetenv("WAYLAND_DISPLAY");
        // The path points where no compositor socket exists, so the connection attempt fails.
        qputenv("WAYLAND_DISPLAY", "/nonexistent/wayland-9");
        const std::optional<QStringList> missing = kewa::platform::missingWaylandRestProtocols();
        qputenv("WAYLAND_DISPLAY", saved);
        QCOMPARE(missing, std::nullopt);
    }

    void aWaylandSessionWithEverythingMakesANativeClient()
    {
        const QByteArray saved = qgetenv("QT_QPA_PLATFORM");
        qunsetenv("QT_QPA_PLATFORM");
        bool ok = false;
        // The result and ok are checked separately. chosen is read before QT_QPA_PLATFORM is
        // restored, so it shows what the call set.
        const bool native = kewa::platform::prepareWaylandRestSession("test", ok);
        const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", saved);
        QVERIFY(native);
        QVERIFY(ok);
        QCOMPARE(chosen, QByteArray("wayland"));
    }
};

} // namespace

std::unique_ptr<QObject> makeSessionChoiceTest(SwaySession& sway)
{
    return std::make_unique<SessionChoiceTest>(sway);
}

#include "SessionChoiceTest.moc"
