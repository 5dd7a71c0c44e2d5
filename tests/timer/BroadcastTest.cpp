// The settings program's save, sent on a private session bus, is read by the timer at
// once: here the interval choice it changes. Runs under its own dbus-run-session.
#include "TimerFixture.h"

#include "kewa/options/SettingsModel.h"
#include "kewa/settings/DBusSettingsBroadcast.h"

#include <QDBusConnection>
#include <QTest>
#include <gtest/gtest.h>

using namespace kewa::timer;
using namespace kewa::timer::testing;

TEST(SettingsBroadcast, ASaveIsReadAtOnce)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    ASSERT_TRUE(f.timer->listenForSettingsChanges());
    ASSERT_EQ(f.timer->config().intervalChoice, 4);

    // The settings program, as a separate connection on the bus would be.
    kewa::settings::DBusSettingsBroadcast broadcast;
    kewa::options::SettingsModel model(f.store.path(), broadcast);
    model.readStore();
    model.setLoaded();
    model.settings().intervalChoice = 1;
    model.settings().smartState = 0;
    ASSERT_TRUE(model.saveSettings(kewa::options::kFixedIntervalChosen));

    EXPECT_TRUE(QTest::qWaitFor([&] { return f.timer->config().intervalChoice == 1; }, 5000));
    EXPECT_FALSE(f.store.flag(QStringLiteral("xgsz")));
    EXPECT_EQ(nextRest(f.timer->config(), f.timer->state()), f.clock.now().addSecs(30 * 60));
}
