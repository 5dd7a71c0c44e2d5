#include "kewa/platform/WaylandSession.h"

#include "kewa/platform/X11Session.h"
#include "WaylandGlobals.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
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

QtMessageHandler g_nextMessageHandler = nullptr;

// Qt says at every start that it loaded no buffer integration, which is what was asked,
// and which ones there are.
void dropBufferIntegrationNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("Failed to load client buffer integration")) ||
        message.startsWith(QLatin1String("Available client buffer integrations")))
        return;
    if (g_nextMessageHandler)
        g_nextMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The rest's windows are painted by the raster engine into shared memory; Qt's EGL buffer
// integration would still map the graphics driver stack (with a software renderer, half
// the rest's memory). Left to the user when set.
void leaveOutBufferIntegration()
{
    if (std::getenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION"))
        return;
    setenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "none", 1);
    g_nextMessageHandler = qInstallMessageHandler(dropBufferIntegrationNotice);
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
            leaveOutBufferIntegration();
            return true;
        }
    }
    ok = prepareX11Session(programName);
    return false;
}

} // namespace kewa::platform
