#pragma once
// Which window systems the desktop show tries, in order: the user's choice alone where there
// is one; X11 for a host's window (an X window); else a Wayland compositor where one is named
// (WAYLAND_DISPLAY), then the X server where one is named (DISPLAY, Xwayland beside a
// compositor that has no seat); with neither named, the compositor's default name.
#include <string>
#include <vector>

namespace fjv {

enum class WindowSystem { Wayland, X11 };

// `option` is --window-system's value ("", "x11" or "wayland").
std::vector<WindowSystem> WindowSystemsToTry(const std::string& option, bool hosted, bool wayland_named,
                                             bool x11_named);

// Why the show cannot start when no window system could be reached, with the display names
// that were tried (`display` and `wayland_display` as the environment gives them, either may be
// empty) and the way to run the show without one.
std::string NoDisplayMessage(const std::string& display, const std::string& wayland_display);

}  // namespace fjv
