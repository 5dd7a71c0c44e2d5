#include "kewa/testing/TempStore.h"
#include "kewa/testing/XvfbServer.h"
#include "kewa/testing/XvfbTools.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTest>

using namespace kewa::testing;

namespace {

// Text pixels of the board: teal on cream, antialiased, so anything clearly teal-ish.
int tealPixels(const QImage& screen, const QRect& band)
{
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (c.red() < 150 && c.green() - c.red() > 40 && c.blue() - c.red() > 40)
                ++count;
        }
    }
    return count;
}

} // namespace

// The real rest program on a 1024 x 768 screen in display mode 2 (picture over the board),
// with fast ticks: the board lies full screen behind the rest screen and shows the reminder.
class BoardEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void boardShowsAReminderBehindTheRestScreen();
};

void BoardEndToEndTest::boardShowsAReminderBehindTheRestScreen()
{
    const XvfbServer server(QSize(1024, 768));
    const QString display = server.display();
    const TempStore store;
    store.write([](kewa::store::Registry& registry) {
        registry.writeInteger(QStringLiteral("bj"), 2);
        registry.writeInteger(QStringLiteral("xxsj"), 3);
        registry.writeInteger(QStringLiteral("zhen"), 4);
    });

    QProcessEnvironment environment = server.environment();
    environment.insert(QStringLiteral("KEWA_STORE"), store.path());
    environment.insert(QStringLiteral("KEWA_TICK_MS"), QStringLiteral("100"));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    QProcess eye;
    eye.setProcessEnvironment(environment);
    eye.setProcessChannelMode(QProcess::ForwardedChannels);
    eye.start(QStringLiteral(KEWA_EYE_PROGRAM), {});
    QVERIFY2(eye.waitForStarted(), qPrintable(eye.errorString()));

    const unsigned long board = waitForMappedWindow(display, QStringLiteral("1122"), 20000);
    QVERIFY2(board != 0, "the message board was not shown");
    QCOMPARE(windowGeometry(display, board), std::optional<QRect>(QRect(0, 0, 1024, 768)));

    // At 1024 the rest screen covers 180..830 x 120..620; the reminder line (top 680) and
    // the status line (top 720) lie below it on the board, which is cream at this width.
    const QRect reminderBand(0, 680, 1024, 24);
    const QRect statusBand(0, 720, 1024, 20);
    QTRY_VERIFY_WITH_TIMEOUT(tealPixels(grabScreen(display), reminderBand) > 100, 20000);
    const QImage screen = grabScreen(display);
    QVERIFY(tealPixels(screen, statusBand) > 50);
    QVERIFY(tealPixels(screen, QRect(16, 16, 120, 64)) > 50); // date, hour and seconds
    QCOMPARE(screen.pixelColor(2, 400), QColor(255, 251, 240));
    QVERIFY(!saveScreenshot(display, QStringLiteral("board-rest-1024")).isEmpty());

    // The rest still ends by itself with the board in place.
    QVERIFY(eye.waitForFinished(60000));
    QCOMPARE(eye.exitStatus(), QProcess::NormalExit);
    QCOMPARE(store.integer(QStringLiteral("zhen")), 5);
    QCOMPARE(store.text(QStringLiteral("tczt")), QStringLiteral("3"));
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BoardEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BoardEndToEndTest.moc"
