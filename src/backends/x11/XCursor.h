#pragma once
// The cursor of the show's windows while the show runs: none to be seen.
#include <xcb/xcb.h>

namespace fjv::platform::x11 {

class Connection;

class InvisibleCursor {
 public:
  explicit InvisibleCursor(Connection& x);
  ~InvisibleCursor();
  InvisibleCursor(const InvisibleCursor&) = delete;
  InvisibleCursor& operator=(const InvisibleCursor&) = delete;

  // Made at its first use.
  xcb_cursor_t invisible();

 private:
  Connection& x_;
  xcb_cursor_t cursor_ = XCB_CURSOR_NONE;
};

}  // namespace fjv::platform::x11
