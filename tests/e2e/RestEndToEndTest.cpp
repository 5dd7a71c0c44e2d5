// The real rest program on a private Xvfb: a whole rest with its record, the confined
// pointer and the grabbed keyboard, screenshots at each width, the password exit typed
// with xdotool, a store it cannot load, and a first start before any store exists.
#include "EyeRun.h"

#include "kewa/store/PasswordCodec.h"
#include "kewa/testing/XvfbTools.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace kewa::testing;

class RestEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void completeRestLeavesItsRecordAndFreesTheDesktop();
    void screenshots_data();
    void screenshots();
    void blueScreenConfinesThePointerToTheHiddenTarget();
    void passwordEndsTheRest();
    void storeWithoutBjShowsTheErrorAndEnds();
    void terminatedWhileTheCoverIsShownEnds();
    void terminatedWhileAPictureErrorBoxIsOpenEnds();
    void windowsStayOffTheTaskbar_data();
    void windowsStayOffTheTaskbar();
    void firstStartWithoutStoreRestsOnTheInitialValues();
    void musicWithoutSoundOutput_data();
    void musicWithoutSoundOutput();
};

void RestEndToEndTest::completeRestLeavesItsRecordAndFreesTheDesktop()
{
    EyeRun run(QSize(1024, 768), 30);
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3);
        r.writeInteger(QStringLiteral("xxsj"), 3);
        r.writeInteger(QStringLiteral("zhen"), 5);
        r.writeInteger(QStringLiteral("chg"), 2);
    });
    QVERIFY(run.start());
    QVERIFY2(waitForMappedWindow(run.display(), QStringLiteral("Form2"), 20000) != 0, "no rest screen");

    // From tick 4 on, a move to the corner ends at the nearest point of Label2's rectangle.
    const QRect target = label2OnScreen(1024);
    QTRY_VERIFY_WITH_TIMEOUT(target.contains(run.movePointer(0, 0)), 10000);
    QCOMPARE(run.movePointer(0, 0), target.topLeft());
    QCOMPARE(run.movePointer(1000, 700), target.bottomRight());
    QVERIFY(!run.keyboardIsFree());

    QVERIFY(run.process().waitForFinished(30000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().integer(QStringLiteral("zhen")), 6);
    QCOMPARE(run.store().integer(QStringLiteral("chg")), 3);
    QCOMPARE(run.store().flag(QStringLiteral("zduan")), false);
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("3"));
    QCOMPARE(run.store().text(QStringLiteral("jl[0]")), QStringLiteral("完整休息三分钟"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d$"))
                .match(run.store().text(QStringLiteral("jls[0]")))
                .hasMatch());

    QCOMPARE(run.movePointer(0, 0), QPoint(0, 0));
    QCOMPARE(run.movePointer(1000, 700), QPoint(1000, 700));
    QVERIFY(run.keyboardIsFree());
}

void RestEndToEndTest::screenshots_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("window");
    QTest::newRow("640") << QSize(640, 480) << QPoint(0, 0);
    QTest::newRow("800") << QSize(800, 600) << QPoint(76, 38);
    QTest::newRow("1024") << QSize(1024, 768) << QPoint(180, 120);
    QTest::newRow("1280") << QSize(1280, 1024) << QPoint(320, 200);
    QTest::newRow("1920") << QSize(1920, 1080) << QPoint((1920 - 651) / 2, (1080 - 501) / 2); // centred
}

void RestEndToEndTest::screenshots()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, window);
    constexpr int tickMs = 60;
    EyeRun run(screen, tickMs);
    run.store().write([](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 3); });
    QVERIFY(run.start());
    const unsigned long restScreen = waitForMappedWindow(run.display(), QStringLiteral("Form2"), 20000);
    QVERIFY2(restScreen != 0, "no rest screen");
    QCOMPARE(windowGeometry(run.display(), restScreen), std::optional<QRect>(QRect(window, QSize(651, 501))));

    // The picture is for looking at; let the board write its first reminder (tick 17).
    QTest::qWait(20 * tickMs);
    QVERIFY(!saveScreenshot(run.display(), QStringLiteral("eye-rest-%1").arg(screen.width())).isEmpty());

    // A terminated rest frees the desktop on its way out.
    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY(run.process().waitForFinished(10000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QVERIFY(run.keyboardIsFree());
    QCOMPARE(run.movePointer(0, 0), QPoint(0, 0));
    QVERIFY(run.store().flag(QStringLiteral("zduan"))); // a cut-short rest stays marked
}

void RestEndToEndTest::blueScreenConfinesThePointerToTheHiddenTarget()
{
    EyeRun run(QSize(800, 600), 40);
    run.store().write([](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), 1); });
    QVERIFY(run.start());
    QTRY_VERIFY_WITH_TIMEOUT(label2OnScreen(800).contains(run.movePointer(0, 0)), 20000);
    const unsigned long cover = waitForMappedWindow(run.display(), QStringLiteral("Form1"), 10000);
    QVERIFY(cover != 0);
    QCOMPARE(windowGeometry(run.display(), cover), std::optional<QRect>(QRect(0, 0, 800, 600)));
    QCOMPARE(grabScreen(run.display()).pixelColor(5, 5), QColor(0, 0, 128));
    QVERIFY(!saveScreenshot(run.display(), QStringLiteral("eye-blue-800")).isEmpty());
    QVERIFY(run.process().waitForFinished(30000));
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("3"));
}

void RestEndToEndTest::passwordEndsTheRest()
{
    // A slow tick: the rest would run for half a minute on its own.
    EyeRun run(QSize(1024, 768), 200);
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3);
        r.writeInteger(QStringLiteral("chg"), 4);
    });
    QVERIFY(run.start());
    QVERIFY2(waitForMappedWindow(run.display(), QStringLiteral("Form2"), 20000) != 0, "no rest screen");
    const QRect target = label2OnScreen(1024);
    QTRY_VERIFY_WITH_TIMEOUT(target.contains(run.movePointer(0, 0)), 10000);

    // Double-click the target area beside the player, then click into the password box.
    const QString display = run.display();
    xdotool(display, {QStringLiteral("mousemove"), QString::number(target.left() + 8), QString::number(target.top() + 8)});
    xdotool(display, {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                      QStringLiteral("80"), QStringLiteral("1")});
    // The box lies over the player; its blank start is cream once it is shown.
    const QPoint box(180 + 4 + 256 + 8, 120 + 23 + 386 + 10);
    QTRY_COMPARE_WITH_TIMEOUT(grabScreen(display).pixelColor(box), QColor(255, 251, 240), 5000);
    xdotool(display, {QStringLiteral("mousemove"), QString::number(box.x()), QString::number(box.y())});
    xdotool(display, {QStringLiteral("click"), QStringLiteral("1")});
    xdotool(display, {QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    QCOMPARE(run.process().state(), QProcess::Running);
    xdotool(display, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("580742")});

    QVERIFY2(run.process().waitForFinished(3000), "the rest did not end at the password");
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("2"));
    QCOMPARE(run.store().flag(QStringLiteral("zduan")), false);
    QCOMPARE(run.store().text(QStringLiteral("jl[0]")), QStringLiteral("休息中退出"));
    QCOMPARE(run.store().integer(QStringLiteral("chg")), 4);
    QCOMPARE(run.store().integer(QStringLiteral("zhen")), 1);
    QVERIFY(run.store().flag(QStringLiteral("mmtc")));
    QVERIFY(run.keyboardIsFree());
    QCOMPARE(run.movePointer(0, 0), QPoint(0, 0));
}

void RestEndToEndTest::storeWithoutBjShowsTheErrorAndEnds()
{
    EyeRun run(QSize(1024, 768), 30);
    run.store().remove(QStringLiteral("bj"));
    QVERIFY(run.start());
    const unsigned long box = waitForMappedWindow(run.display(), QStringLiteral("kewa"), 20000);
    QVERIFY2(box != 0, "no error box");
    QVERIFY(!saveScreenshot(run.display(), QStringLiteral("eye-store-without-bj")).isEmpty());
    // With no window manager the keys go to the window under the pointer.
    xdotool(run.display(), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(box),
                            QStringLiteral("5"), QStringLiteral("5")});
    xdotool(run.display(), {QStringLiteral("key"), QStringLiteral("Return")});
    QVERIFY2(run.process().waitForFinished(10000), "the rest did not end after its error");
    QCOMPARE(run.process().exitCode(), 0);
    QVERIFY(run.keyboardIsFree());
    QCOMPARE(run.movePointer(0, 0), QPoint(0, 0));
    QCOMPARE(run.store().integer(QStringLiteral("zhen")), 0);
}

void RestEndToEndTest::terminatedWhileTheCoverIsShownEnds()
{
    // Before its first tick the cover window is up and refuses to close; a termination
    // request must end the program all the same.
    EyeRun run(QSize(1024, 768), 60000);
    QVERIFY(run.start());
    QVERIFY(waitForMappedWindow(run.display(), QStringLiteral("Form1"), 20000) != 0);
    QVERIFY(!run.keyboardIsFree());
    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY2(run.process().waitForFinished(10000), "SIGTERM did not end the rest");
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 128 + SIGTERM); // a caller can tell a cut-short rest
    QVERIFY(run.keyboardIsFree());
    QVERIFY(run.store().flag(QStringLiteral("zduan")));
}

void RestEndToEndTest::terminatedWhileAPictureErrorBoxIsOpenEnds()
{
    // The box about a damaged picture waits for its OK before the rest's loop runs; a
    // termination request must end the program, not only close the box.
    QTemporaryDir pictures;
    const QString damaged = pictures.filePath(QStringLiteral("damaged.jpg"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EyeRun run(QSize(1024, 768), 1000);
    run.store().write([&damaged](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3);
        r.writeBool(QStringLiteral("tpsj"), false);
        r.writeInteger(QStringLiteral("zhen"), 0); // run 1 takes entry 1
        r.writeString(QStringLiteral("tpwj[1]"), damaged);
    });
    QVERIFY(run.start());
    QVERIFY2(waitForMappedWindow(run.display(), QStringLiteral("kewa"), 20000) != 0, "no error box");
    QVERIFY(run.keyboardIsFree()); // the keyboard is taken only once the picture is settled
    ::kill(pid_t(run.process().processId()), SIGTERM);
    QVERIFY2(run.process().waitForFinished(10000), "SIGTERM only closed the box");
    QCOMPARE(run.process().exitCode(), 128 + SIGTERM);
    QVERIFY(run.keyboardIsFree());
    QCOMPARE(run.movePointer(0, 0), QPoint(0, 0));
    QVERIFY(run.store().flag(QStringLiteral("zduan")));
}

void RestEndToEndTest::windowsStayOffTheTaskbar_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::addColumn<int>("displayMode"); // -1: no "bj" in the store, so the error box shows
    QTest::addColumn<QStringList>("windows");
    for (const bool manager : {false, true}) {
        const char* desktop = manager ? "openbox" : "bare";
        QTest::addRow("%s blue screen", desktop) << manager << 1 << QStringList{QStringLiteral("Form1")};
        QTest::addRow("%s rest screen", desktop)
            << manager << 3 << QStringList{QStringLiteral("Form2"), QStringLiteral("1122")};
        QTest::addRow("%s error box", desktop) << manager << -1 << QStringList{QStringLiteral("kewa")};
    }
}

void RestEndToEndTest::windowsStayOffTheTaskbar()
{
    QFETCH(bool, windowManager);
    QFETCH(int, displayMode);
    QFETCH(QStringList, windows);
    EyeRun run(QSize(1024, 768), 100, windowManager);
    if (displayMode < 0)
        run.store().remove(QStringLiteral("bj"));
    else
        run.store().write([&](kewa::store::Registry& r) { r.writeInteger(QStringLiteral("bj"), displayMode); });
    QVERIFY(run.start());

    for (const QString& name : windows) {
        const unsigned long window = waitForMappedWindow(run.display(), name, 20000);
        QVERIFY2(window != 0, qPrintable(name));
        const QStringList state = atomListProperty(run.display(), window, QStringLiteral("_NET_WM_STATE"));
        QVERIFY2(state.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))
                     && state.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")),
                 qPrintable(name + QStringLiteral(": ") + state.join(u' ')));
    }
    if (displayMode >= 2) {
        // The board still fills the screen behind the rest screen.
        const unsigned long restScreen = waitForMappedWindow(run.display(), QStringLiteral("Form2"));
        const unsigned long board = waitForMappedWindow(run.display(), QStringLiteral("1122"));
        QCOMPARE(windowGeometry(run.display(), board), std::optional<QRect>(QRect(0, 0, 1024, 768)));
        QCOMPARE(windowGeometry(run.display(), restScreen), std::optional<QRect>(QRect(180, 120, 651, 501)));
        QCOMPARE(isStackedAbove(run.display(), restScreen, board), std::optional<bool>(true));
    }
}

void RestEndToEndTest::firstStartWithoutStoreRestsOnTheInitialValues()
{
    EyeRun run(QSize(1024, 768), 30, /*windowManager=*/false, /*installedStore=*/false);
    QVERIFY(!QFileInfo::exists(run.store().path()));
    QVERIFY(run.start());
    QVERIFY2(run.process().waitForFinished(30000), "the rest did not run to its end");
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().integer(QStringLiteral("zhen")), 1);
    QCOMPARE(run.store().integer(QStringLiteral("chg")), 1);
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("3"));
    QCOMPARE(run.store().text(QStringLiteral("jl[0]")), QStringLiteral("完整休息三分钟"));
    QCOMPARE(kewa::store::decodePassword(run.store().text(QStringLiteral("mima"))), QStringLiteral("580742"));
}

void RestEndToEndTest::musicWithoutSoundOutput_data()
{
    QTest::addColumn<bool>("outputClosed");
    QTest::newRow("into a terminal") << false;
    // As in `eye | head` once head has gone: writing the line fails, the rest goes on.
    QTest::newRow("into a closed pipe") << true;
}

// Music on a machine without sound: ALSA's library says nothing on its own, the program
// says so in one line, and the rest runs to its end with its record.
void RestEndToEndTest::musicWithoutSoundOutput()
{
    QFETCH(bool, outputClosed);
    EyeRun run(QSize(800, 600), 20);
    run.store().write([](kewa::store::Registry& r) {
        r.writeInteger(QStringLiteral("bj"), 3); // picture and music
        r.writeInteger(QStringLiteral("xxsj"), 3);
    });
    QProcessEnvironment noSound;
    noSound.insert(QStringLiteral("KEWA_ALSA_DEVICE"), QStringLiteral("kewa_no_such_device"));
    noSound.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("alsa"));
    noSound.insert(QStringLiteral("AUDIODEV"), QStringLiteral("kewa_no_such_device"));
    if (outputClosed) {
        run.process().setChildProcessModifier([] {
            int ends[2];
            if (::pipe(ends) == 0) {
                ::close(ends[0]);
                ::dup2(ends[1], STDOUT_FILENO);
                ::dup2(ends[1], STDERR_FILENO);
            }
        });
    }
    QVERIFY(run.start(noSound, QProcess::SeparateChannels));
    QVERIFY(run.process().waitForFinished(60000));
    QCOMPARE(run.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process().exitCode(), 0);
    QCOMPARE(run.store().text(QStringLiteral("tczt")), QStringLiteral("3"));
    QCOMPARE(run.store().flag(QStringLiteral("zduan")), false);
    if (!outputClosed) {
        const QString said = QString::fromLocal8Bit(run.process().readAllStandardError());
        QVERIFY2(said.startsWith(QStringLiteral("eye: no sound output")) && said.count(u'\n') == 1, qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("ALSA lib")), qPrintable(said));
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    RestEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RestEndToEndTest.moc"
