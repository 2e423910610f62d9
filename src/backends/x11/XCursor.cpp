/*
 * Builds a fully transparent cursor on the first call to invisible(), returns the same id
 * afterwards, and frees it on destruction, so the Connection must outlive this object.
 */
#include "backends/x11/XCursor.h"

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {

InvisibleCursor::InvisibleCursor(Connection& x) : x_(x) {}

InvisibleCursor::~InvisibleCursor() {
  if (cursor_ != XCB_CURSOR_NONE && !x_.lost()) xcb_free_cursor(x_.c(), cursor_);
}

xcb_cursor_t InvisibleCursor::invisible() {
  if (cursor_ != XCB_CURSOR_NONE) return cursor_;
  // One pixel, masked out.
  const xcb_pixmap_t empty = xcb_generate_id(x_.c());
  xcb_create_pixmap(x_.c(), 1, empty, x_.root(), 1, 1);
  // A new pixmap's contents are undefined: clear the one pixel.
  const xcb_gcontext_t gc = xcb_generate_id(x_.c());
  const uint32_t zero[] = {0};
  xcb_create_gc(x_.c(), gc, empty, XCB_GC_FOREGROUND, zero);
  // The cleared bitmap serves as both source and mask; a mask bit of 0 leaves the screen
  // untouched.
  const xcb_rectangle_t pixel{0, 0, 1, 1};
  xcb_poly_fill_rectangle(x_.c(), empty, gc, 1, &pixel);
  xcb_free_gc(x_.c(), gc);
  cursor_ = xcb_generate_id(x_.c());
  xcb_create_cursor(x_.c(), cursor_, empty, empty, 0, 0, 0, 0, 0, 0, 0, 0);
  // The server lets the pixmap go once the cursor is made from it.
  xcb_free_pixmap(x_.c(), empty);
  return cursor_;
}

}  // namespace fjv::platform::x11
