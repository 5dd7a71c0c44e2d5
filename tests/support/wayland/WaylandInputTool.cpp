// kewa_wayland_input: one virtual keyboard and one virtual pointer on a compositor's first
// seat, held until stdin closes, so the seat keeps both capabilities for the whole test.
// Commands, one a line; each is answered "ok" once the compositor has handled it:
//   keys CODE...      evdev key codes pressed in order, released in reverse (a chord)
//   move DX DY        relative pointer motion
//   to X Y W H        absolute pointer motion to X,Y of a W x H layout
//   click             left button press and release
#include "wayland-virtual-keyboard-unstable-v1-client-protocol.h"
#include "wayland-wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// Filled by onGlobal during the first roundtrip; main stops unless all three are present.
struct Globals {
    wl_seat* seat = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
};

void onGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    // Only the first seat is bound; a second manager of the same kind would replace the earlier
    // one. Every global is bound at version 1.
    if (!std::strcmp(interface, wl_seat_interface.name) && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (!std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name))
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (!std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name))
        globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void onGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};

// Monotonic milliseconds, truncated to the 32 bits that event time fields take.
uint32_t nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint32_t(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// The keyboard sends its own modifier state, as a real keyboard's driver would.
class Keyboard {
public:
    // Compiles the keymap to text and passes it to the compositor through a memfd; if the memfd or
    // the write fails, no keymap is sent.
    Keyboard(zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap)
        : m_keyboard(keyboard), m_state(xkb_state_new(keymap))
    {
        char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
        // The size includes the terminating NUL, the same count that is written and passed with
        // the fd.
        const size_t size = std::strlen(text) + 1;
        const int fd = memfd_create("kewa-keymap", MFD_CLOEXEC);
        if (fd >= 0 && write(fd, text, size) == ssize_t(size))
            zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, uint32_t(size));
        if (fd >= 0)
            close(fd);
        free(text);
    }

    void key(uint32_t code, bool down)
    {
        zwp_virtual_keyboard_v1_key(m_keyboard, nowMs(), code, down ? WL_KEYBOARD_KEY_STATE_PRESSED
                                                                    : WL_KEYBOARD_KEY_STATE_RELEASED);
        // xkb key codes are evdev codes plus 8, so evdev KEY_A (30) is 38 here.
        xkb_state_update_key(m_state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        // The full modifier state follows each key, so a held Shift code makes the keys after it
        // arrive shifted.
        zwp_virtual_keyboard_v1_modifiers(m_keyboard, xkb_state_serialize_mods(m_state, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(m_state, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(m_state, XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    zwp_virtual_keyboard_v1* m_keyboard;
    xkb_state* m_state;
};

} // namespace

int main()
{
    // nullptr connects to the compositor named by WAYLAND_DISPLAY.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "kewa_wayland_input: cannot connect to the compositor\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    // One roundtrip delivers the initial globals to onGlobal.
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.keyboards || !globals.pointers) {
        std::fprintf(stderr, "kewa_wayland_input: the compositor offers no virtual keyboard or pointer\n");
        return 1;
    }
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // A fixed US pc105 evdev keymap, so the key codes in commands mean the same on every machine.
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        std::fprintf(stderr, "kewa_wayland_input: no keymap\n");
        return 1;
    }
    Keyboard keyboard(zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat),
                      keymap);
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    // Waits until the compositor has handled both create requests before announcing "ready".
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    std::string line;
    // Runs until stdin reaches end of file; both devices stay alive until the disconnect.
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "keys") {
            std::vector<uint32_t> codes;
            // Reading stops at the first word that is not a number.
            for (uint32_t code = 0; words >> code;)
                codes.push_back(code);
            for (const uint32_t code : codes)
                keyboard.key(code, true);
            // Released in reverse, so "keys 29 46" presses Ctrl, then C, and lets go of C first.
            for (auto code = codes.rbegin(); code != codes.rend(); ++code)
                keyboard.key(*code, false);
        } else if (command == "move") {
            double dx = 0;
            double dy = 0;
            // Missing values stay 0, so a bare "move" sends a zero motion.
            words >> dx >> dy;
            zwlr_virtual_pointer_v1_motion(pointer, nowMs(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "to") {
            // Width and height default to 1, so the extent is not zero when values are missing.
            uint32_t x = 0, y = 0, width = 1, height = 1;
            words >> x >> y >> width >> height;
            // Position x,y within a width by height extent, which the compositor maps onto its
            // layout.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, nowMs(), x, y, width, height);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (command == "click") {
            // The evdev code for the left button, BTN_LEFT.
            constexpr uint32_t kLeftButton = 0x110;
            zwlr_virtual_pointer_v1_button(pointer, nowMs(), kLeftButton, WL_POINTER_BUTTON_STATE_PRESSED);
            // Press and release each get their own frame, so they arrive as two separate events.
            zwlr_virtual_pointer_v1_frame(pointer);
            zwlr_virtual_pointer_v1_button(pointer, nowMs(), kLeftButton, WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (!command.empty()) {
            // Unknown commands get no roundtrip and no "ok"; an empty line skips this branch and
            // still gets "ok".
            std::cout << "unknown command" << std::endl;
            continue;
        }
        // Returns once the compositor has processed every request sent so far, which is when "ok"
        // goes out.
        wl_display_roundtrip(display);
        std::cout << "ok" << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
