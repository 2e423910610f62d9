#include "backends/x11/XErrors.h"

#include <xcb/xproto.h>

namespace fjv::platform::x11 {

XErrorMeaning JudgeXError(int code, int major, unsigned long resource, unsigned long host_window, bool ours_destroyed) {
  const bool no_such_window = code == XCB_WINDOW || code == XCB_DRAWABLE;
  // Requests about a window of ours may still be on their way when it is destroyed (an answer
  // to a message for a dialog just closed, say).
  if (ours_destroyed && (no_such_window || code == XCB_MATCH)) return XErrorMeaning::WindowGone;
  // The host's window is the only one a hosted show touches that is not its own.
  if (host_window && (resource == host_window || no_such_window)) return XErrorMeaning::HostGone;
  // A window manager starting or restarting unmaps and maps the windows it manages again.
  if (major == XCB_SET_INPUT_FOCUS && code == XCB_MATCH) return XErrorMeaning::Retry;
  return XErrorMeaning::Fatal;
}

const char* ErrorName(int code) {
  static constexpr const char* kNames[] = {"Success",   "BadRequest", "BadValue",         "BadWindow", "BadPixmap",
                                           "BadAtom",   "BadCursor",  "BadFont",          "BadMatch",  "BadDrawable",
                                           "BadAccess", "BadAlloc",   "BadColor",         "BadGC",     "BadIDChoice",
                                           "BadName",   "BadLength",  "BadImplementation"};
  if (code >= 0 && code < static_cast<int>(sizeof kNames / sizeof kNames[0])) return kNames[code];
  return "an error of an extension";
}

}  // namespace fjv::platform::x11
