#pragma once
// One copy of the program per user and X server, decided by the server itself: the first copy
// owns a selection named for the user (and, in a host's window, for that window), the way ICCCM
// managers claim a screen. Taking it is atomic (under a server grab), the server releases it when
// the owner's connection goes, however the process ends, and it depends on no file, no folder and
// no environment variable.
#include <xcb/xcb.h>

#include <string>

namespace fjv::platform::x11 {

class Connection;

class InstanceSelection {
 public:
  explicit InstanceSelection(Connection& x) : x_(x) {}
  ~InstanceSelection();
  InstanceSelection(const InstanceSelection&) = delete;
  InstanceSelection& operator=(const InstanceSelection&) = delete;

  // Takes the selection named `name`; false only when another client owns it. A selection that
  // cannot be made lets the program run, said once on stderr.
  bool Acquire(const std::string& name);

 private:
  Connection& x_;
  xcb_window_t owner_ = XCB_WINDOW_NONE;  // an unmapped window of ours that owns it
};

// The selection's name for user `uid`, in the host's window `host` (0: not hosted).
std::string InstanceSelectionName(unsigned uid, unsigned long host);

}  // namespace fjv::platform::x11
