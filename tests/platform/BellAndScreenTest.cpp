#include "Suites.h"

#include "kewa/platform/PrimaryScreenGeometry.h"
#include "kewa/platform/X11Beeper.h"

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

std::unique_ptr<QObject> makeBellAndScreenTest(const QString& display)
{
    return std::make_unique<BellAndScreenTest>(display);
}

#include "BellAndScreenTest.moc"
