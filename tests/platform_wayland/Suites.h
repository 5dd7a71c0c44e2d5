#pragma once
#include <QObject>
#include <QStringList>

#include <memory>

namespace kewa::testing {
class SwaySession;

// Evdev key codes the tests send.
enum Key { kEsc = 1, kKey1 = 2, kKey2 = 3, kTab = 15, kKeyA = 30, kLeftAlt = 56, kLeftMeta = 125 };

// Super+1 and Super+2 switch workspaces, Alt+Tab to workspace 3: the compositor's own hot keys.
inline QStringList workspaceKeys()
{
    return {QStringLiteral("bindsym Mod4+1 workspace 1"), QStringLiteral("bindsym Mod4+2 workspace 2"),
            QStringLiteral("bindsym Mod1+Tab workspace 3")};
}
} // namespace kewa::testing

std::unique_ptr<QObject> makeKeyboardBlockerTest(kewa::testing::SwaySession& sway);
std::unique_ptr<QObject> makePointerConfinerTest(kewa::testing::SwaySession& sway);
std::unique_ptr<QObject> makeIdleTimeTest(kewa::testing::SwaySession& sway);
std::unique_ptr<QObject> makeSessionChoiceTest(kewa::testing::SwaySession& sway);
std::unique_ptr<QObject> makeWithoutPointerTest(kewa::testing::SwaySession& sway);
