#include "app/HostChoice.h"

#include "app/CommandWords.h"

namespace fjv {

std::string ResolveHost(LaunchOptions& o, const char* xscreensaver_window) {
  if (o.headless) return {};
  const bool asked = o.root || o.window_id;
  const bool has_env = xscreensaver_window && *xscreensaver_window;
  if (!asked && !has_env) return {};
  // The setup dialog is not the host's to show: asked for, it opens as a window of its own.
  if (HasSwitch(o.command_line, 'C')) {
    if (asked) return "--root and --window-id run the show, not the setup dialog";
    return {};
  }
  if (o.window_id) {
    o.host_window = *o.window_id;
  } else if (has_env) {
    const auto id = ParseWindowId(xscreensaver_window);
    if (!id) return std::string("XSCREENSAVER_WINDOW is not a window id: '") + xscreensaver_window + "'";
    o.host_window = *id;
  } else {
    o.host_window = 0;
  }
  o.host = true;
  o.command_line = "/S";
  return {};
}

}  // namespace fjv
