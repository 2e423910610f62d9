#include "app/ResolvedLaunch.h"

#include "app/CommandWords.h"

namespace fjv {
namespace {

// The host's window, when the show plays in one: an error or "".
std::string ChooseHost(const LaunchOptions& o, const char* xscreensaver_window, ResolvedLaunch& r) {
  const bool asked = o.root || o.window_id;
  const bool has_env = xscreensaver_window && *xscreensaver_window;
  if (!asked && !has_env) return {};
  // The setup dialog is not the host's to show: asked for, it opens as a window of its own.
  if (HasSwitch(o.command_line, 'C')) {
    if (asked) return "--root and --window-id run the show, not the setup dialog";
    return {};
  }
  if (o.window_id) {
    r.host_window = *o.window_id;
  } else if (has_env) {
    const auto id = ParseWindowId(xscreensaver_window);
    if (!id) return std::string("XSCREENSAVER_WINDOW is not a window id: '") + xscreensaver_window + "'";
    r.host_window = *id;
  }
  r.host = true;
  r.command_line = "/S";
  return {};
}

}  // namespace

Resolution ResolveLaunch(const LaunchOptions& options, const char* xscreensaver_window, bool saver_switches) {
  Resolution out;
  ResolvedLaunch& r = out.launch;
  r.options = options;
  r.command_line = options.command_line;
  if (options.headless) return out;
  out.error = ChooseHost(options, xscreensaver_window, r);
  if (out.error.empty() && saver_switches) {
    r.saver = ParseSaverSwitches(r.command_line);
    r.command_line = r.saver.ProgramCommand();
  }
  return out;
}

}  // namespace fjv
