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

}  // namespace fjv
