// The tray icon's tooltip and menu (offscreen: no tray shows them, the menu is there).
#include "TimerFixture.h"

#include "kewa/timer/TimerTexts.h"
#include "kewa/timer/TrayPresence.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace kewa::timer;
using namespace kewa::timer::testing;

namespace {

QAction* action(const TrayPresence& tray, const QString& text)
{
    for (QAction* candidate : tray.menu()->actions()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

TEST(TrayPresence, TheTooltipNamesTheNextRestAndTheWaylandNotice)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    kewa::testing::RecordingDialogs dialogs;
    TrayPresence plain(*f.timer, f.processes, dialogs, f.store.path(), f.install.path(), QString());
    EXPECT_EQ(plain.toolTip(), QStringLiteral("下次休息 09:00"));
    TrayPresence wayland(*f.timer, f.processes, dialogs, f.store.path(), f.install.path(), kWaylandNotice);
    EXPECT_EQ(wayland.toolTip(), QStringLiteral("下次休息 09:00\nWayland 桌面下休息时无法阻止其他程序的键盘和鼠标输入"));
}

TEST(TrayPresence, TheMenuOffersNoSkipOnlyRestSettingsLogAndQuit)
{
    TimerFixture f;
    ASSERT_TRUE(f.make().start());
    kewa::testing::RecordingDialogs dialogs;
    TrayPresence tray(*f.timer, f.processes, dialogs, f.store.path(), f.install.path(), QString());
    QStringList texts;
    for (QAction* entry : tray.menu()->actions()) {
        if (!entry->isSeparator())
            texts.append(entry->text());
    }
    EXPECT_EQ(texts, QStringList({"现在休息", "设置", "工作记录", "退出"}));

    action(tray, QStringLiteral("设置"))->trigger();
    ASSERT_EQ(f.processes.starts.size(), 1);
    EXPECT_EQ(f.processes.starts[0].program, f.install.filePath(QStringLiteral("options")));

    // The work log as the settings program shows it: ten lines, the newest last.
    action(tray, QStringLiteral("工作记录"))->trigger();
    ASSERT_EQ(dialogs.posted.size(), 1);
    const QStringList lines = dialogs.posted[0].split(u'\n');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[8], QStringLiteral("      "));
    EXPECT_EQ(lines[9], QStringLiteral("26-03-02 08:00      开机"));
}
