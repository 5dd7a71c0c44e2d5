/*
 * Runs inside a sway session and checks WaylandIdleTime: which idle protocol it binds, that typed
 * keys and pointer motion reset its reading, and that it reports nothing when WAYLAND_DISPLAY is
 * unset. The SwaySession passed to the factory sends the input and is held by reference, so it
 * must outlive the test object.
 */
#include "Suites.h"

#include "kewa/platform/WaylandIdleTime.h"
#include "kewa/testing/SwaySession.h"

#include <QLineEdit>
#include <QTest>

using kewa::testing::SwaySession;
namespace keys = kewa::testing;

namespace {

class IdleTimeTest : public QObject {
    Q_OBJECT

public:
    explicit IdleTimeTest(SwaySession& sway) : m_sway(sway) {}

private slots:
    void sway17OffersTheKdeProtocol()
    {
        kewa::platform::WaylandIdleTime idle;
        QCOMPARE(idle.protocol(), QStringLiteral("org_kde_kwin_idle"));
    }

    // Typing into a native Wayland window counts as input, as does moving the pointer.
    void inputResetsTheIdleTime_data()
    {
        QTest::addColumn<bool>("typing");
        QTest::newRow("keys into a Wayland window") << true;
        QTest::newRow("pointer motion") << false;
    }

    void inputResetsTheIdleTime()
    {
        QFETCH(bool, typing);
        QLineEdit editor;
        editor.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QTRY_VERIFY(editor.hasFocus());
        kewa::platform::WaylandIdleTime idle;

        // Waiting for at least 2500 ms of idleness first makes the drop after input measurable;
        // value_or(0) keeps the wait going while no reading is available.
        QTRY_VERIFY_WITH_TIMEOUT(idle.idleMilliseconds().value_or(0) >= 2500, 15000);
        const qint64 before = *idle.idleMilliseconds();
        if (typing) {
            QVERIFY(m_sway.keys({keys::kKeyA}));
            QTRY_COMPARE(editor.text(), QStringLiteral("a"));
        } else {
            QVERIFY(m_sway.movePointer(15, 10));
        }
        // The reading is taken right after the input without retry, so it must already be below
        // kStepMs and below the earlier reading.
        const std::optional<qint64> after = idle.idleMilliseconds();
        QVERIFY(after.has_value());
        QVERIFY2(*after < kewa::platform::WaylandIdleTime::kStepMs && *after < before,
                 qPrintable(QStringLiteral("%1 ms after input, %2 ms before").arg(*after).arg(before)));
        // And it grows again from there.
        QTRY_VERIFY_WITH_TIMEOUT(idle.idleMilliseconds().value_or(0) >= 1500, 15000);
    }

    void withoutACompositorItIsUnknown()
    {
        const QByteArray saved = qgetenv("WAYLAND_DISPLAY");
        // The variable is restored right after construction, so only the constructor sees no
        // compositor and later slots still connect.
        qunsetenv("WAYLAND_DISPLAY");
        kewa::platform::WaylandIdleTime idle;
        qputenv("WAYLAND_DISPLAY", saved);
        QVERIFY(idle.protocol().isEmpty());
        QCOMPARE(idle.idleMilliseconds(), std::nullopt);
    }

private:
    SwaySession& m_sway;
};

} // namespace

std::unique_ptr<QObject> makeIdleTimeTest(SwaySession& sway)
{
    return std::make_unique<IdleTimeTest>(sway);
}

#include "IdleTimeTest.moc"
