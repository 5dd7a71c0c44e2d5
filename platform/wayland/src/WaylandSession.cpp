#include "kewa/platform/WaylandSession.h"

#include "kewa/platform/X11Session.h"
#include "WaylandGlobals.h"

#include <cstdlib>
#include <cstring>

namespace kewa::platform {

namespace {

// Showing the rest's windows, holding the keyboard's hot keys and the pointer.
constexpr const char* kRestProtocols[] = {"xdg_wm_base", "wl_seat", "zwp_keyboard_shortcuts_inhibit_manager_v1",
                                          "zwp_pointer_constraints_v1"};

bool headlessPlatformChosen()
{
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    return chosen && (std::strncmp(chosen, "offscreen", 9) == 0 || std::strncmp(chosen, "minimal", 7) == 0);
}

} // namespace

std::optional<QStringList> missingWaylandRestProtocols()
{
    const std::optional<QStringList> offered = wayland::offeredGlobals();
    if (!offered)
        return std::nullopt;
    QStringList missing;
    for (const char* name : kRestProtocols) {
        if (!offered->contains(QLatin1String(name)))
            missing << QLatin1String(name);
    }
    return missing;
}

bool prepareWaylandRestSession(const char* programName, bool& ok)
{
    ok = true;
    if (!headlessPlatformChosen() && isWaylandSession()) {
        const std::optional<QStringList> missing = missingWaylandRestProtocols();
        if (missing && missing->isEmpty()) {
            setenv("QT_QPA_PLATFORM", "wayland", 1);
            return true;
        }
    }
    ok = prepareX11Session(programName);
    return false;
}

} // namespace kewa::platform
