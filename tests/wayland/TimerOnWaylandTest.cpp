// The real resident timer on a headless sway, with smart timing and a fast clock: input to
// the Wayland session counts as work, so a rest comes after the continuous work; without
// input the count keeps starting again and no rest comes.
#include "kewa/testing/SwaySession.h"
#include "kewa/testing/TempStore.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using kewa::testing::SwaySession;
using kewa::testing::TempStore;

namespace {

// One minute of the timer's clock lasts this many real milliseconds: the compositor tells
// idleness in steps of a second, so the four idle minutes that restart the count must
// last longer than that.
constexpr int kMinuteMs = 400;
// The continuous work before a smart-timing rest (45 minutes), and some slack.
constexpr int kWorkMs = 45 * kMinuteMs;
constexpr int kSlackMs = 8000;
constexpr int kLeftShift = 42; // an evdev key code

} // namespace

class TimerOnWaylandTest : public QObject {
    Q_OBJECT

private slots:
    void smartTimingCountsWaylandInputAsWork_data();
    void smartTimingCountsWaylandInputAsWork();
};

void TimerOnWaylandTest::smartTimingCountsWaylandInputAsWork_data()
{
    QTest::addColumn<bool>("typing");
    QTest::newRow("keys typed all along: a rest comes") << true;
    QTest::newRow("no input: the count starts again, no rest") << false;
}

void TimerOnWaylandTest::smartTimingCountsWaylandInputAsWork()
{
    QFETCH(bool, typing);
    SwaySession sway;
    TempStore store;
    store.write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("znzt"), 1); // smart timing on
        r.writeInteger(QStringLiteral("xxsj"), 3);
        r.writeInteger(QStringLiteral("bj"), 0); // the quiet rest: the blue cover
        r.writeBool(QStringLiteral("fdxs"), false);
    });
    QTemporaryDir runtime;
    QProcessEnvironment environment = sway.environment();
    environment.insert(QStringLiteral("KEWA_STORE"), store.path());
    environment.insert(QStringLiteral("KEWA_HOME"), QStringLiteral(KEWA_INSTALL_FOLDER));
    environment.insert(QStringLiteral("KEWA_MINUTE_MS"), QString::number(kMinuteMs));
    environment.insert(QStringLiteral("KEWA_TICK_MS"), QStringLiteral("10"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess timer;
    timer.setProcessEnvironment(environment);
    timer.setProcessChannelMode(QProcess::ForwardedChannels);
    timer.start(QStringLiteral(KEWA_TIMER_PROGRAM), {});
    QVERIFY(timer.waitForStarted(10000));

    const auto restShown = [&] { return sway.windowRect(QStringLiteral("Form1")).has_value(); };
    bool rest = false;
    const QDeadlineTimer deadline(kWorkMs + kSlackMs);
    while (!rest && !deadline.hasExpired()) {
        if (typing)
            QVERIFY(sway.keys({kLeftShift}));
        QTest::qWait(150);
        rest = restShown();
    }
    QCOMPARE(rest, typing);
    QCOMPARE(timer.state(), QProcess::Running);
    // The rest runs to its end (under two seconds here) before the session goes.
    QTRY_VERIFY_WITH_TIMEOUT(!restShown(), 20000);
    timer.terminate();
    QVERIFY(timer.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TimerOnWaylandTest)
#include "TimerOnWaylandTest.moc"
