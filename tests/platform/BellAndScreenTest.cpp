#include "Suites.h"

#include "kewa/platform/PrimaryScreenGeometry.h"
#include "kewa/platform/X11Beeper.h"
#include "kewa/platform/X11IdleTime.h"
#include "kewa/testing/XvfbTools.h"

#include <QTest>

#include "OtherClient.h"

class BellAndScreenTest : public QObject
{
    Q_OBJECT

public:
    explicit BellAndScreenTest(const QString& display) : m_display(display) {}

private slots:
    void beepRingsTheDisplayBell();
    void screenSizeIsTheServerScreen();
    void idleTimeGrowsUntilInputComes();

private:
    QString m_display;
};

void BellAndScreenTest::beepRingsTheDisplayBell()
{
    OtherClient listener(m_display);
    QVERIFY(listener.watchBell());
    QVERIFY(!listener.waitForBell(100));
    kewa::platform::X11Beeper().beep();
    QVERIFY(listener.waitForBell(5000));
}

void BellAndScreenTest::screenSizeIsTheServerScreen()
{
    QCOMPARE(kewa::platform::PrimaryScreenGeometry().screenSize(), QSize(1024, 768));
}

void BellAndScreenTest::idleTimeGrowsUntilInputComes()
{
    kewa::platform::X11IdleTime idle;
    kewa::testing::xdotool(m_display, {QStringLiteral("mousemove"), QStringLiteral("10"), QStringLiteral("10")});
    const std::optional<qint64> fresh = idle.idleMilliseconds();
    QVERIFY(fresh.has_value());
    QTest::qWait(600);
    const std::optional<qint64> later = idle.idleMilliseconds();
    QVERIFY2(later && *later >= *fresh + 400, qPrintable(QStringLiteral("%1 -> %2").arg(*fresh).arg(later.value_or(-1))));
    kewa::testing::xdotool(m_display, {QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200")});
    QTRY_VERIFY(idle.idleMilliseconds().value_or(-1) < *later);
}

std::unique_ptr<QObject> makeBellAndScreenTest(const QString& display)
{
    return std::make_unique<BellAndScreenTest>(display);
}

#include "BellAndScreenTest.moc"
