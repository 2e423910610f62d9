/*
 * Connects to the X server, reads the facts that stay fixed for the connection, and offers small
 * property and round-trip helpers on top of it. Open either hands back a Connection that owns the
 * XCB handle or returns null with the handle closed. The setters only queue a request, while Sync
 * and Property block until the server answers. A failed reply is treated as an absent value.
 */
#include "backends/x11/XConnection.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "backends/x11/XErrors.h"

namespace fjv::platform::x11 {
namespace {

// The screen returned lies inside the connection's own setup data, so it is valid only until
// xcb_disconnect. A number past the last screen gives null.
const xcb_screen_t* ScreenOf(xcb_connection_t* c, int number) {
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
  for (int i = 0; it.rem; xcb_screen_next(&it), ++i)
    if (i == number) return it.data;
  return nullptr;
}

// Byte order, root depth, the 32-bit storage of depth-24 images and the root visual's masks must
// all match; with 16-bit or 30-bit roots, or red and blue swapped, the answer is false.
bool OurPixels(xcb_connection_t* c, const xcb_screen_t& s) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const bool little = std::endian::native == std::endian::little;
  if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != little || s.root_depth != 24) return false;
  bool thirty_two = false;
  for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
    if (f.data->depth == 24 && f.data->bits_per_pixel == 32) thirty_two = true;
  if (!thirty_two) return false;
  for (auto d = xcb_screen_allowed_depths_iterator(&s); d.rem; xcb_depth_next(&d))
    for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
      if (v.data->visual_id == s.root_visual)
        return v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && v.data->red_mask == 0xFF0000 &&
               v.data->green_mask == 0x00FF00 && v.data->blue_mask == 0x0000FF;
  return false;
}

}  // namespace

std::unique_ptr<Connection> Connection::Open(std::string* error) {
  int number = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &number);
  // XCB reports a failed connection through an error state on a handle that still has to be
  // disconnected.
  if (!c || xcb_connection_has_error(c)) {
    if (c) xcb_disconnect(c);
    if (error) *error = "no X server to be reached";
    return nullptr;
  }
  const xcb_screen_t* screen = ScreenOf(c, number);
  if (!screen) {
    xcb_disconnect(c);
    if (error) *error = "the X server has no screen " + std::to_string(number);
    return nullptr;
  }
  // From here the Connection owns c, so the later failure return closes it through the destructor;
  // the earlier ones must disconnect by hand.
  std::unique_ptr<Connection> x(new Connection(c, screen));
  x->pixels_are_ours_ = OurPixels(c, *screen);
  // XCB counts the length in four-byte units: 65535 units become 262140 bytes.
  x->max_request_bytes_ = static_cast<std::size_t>(xcb_get_maximum_request_length(c)) * 4;
  // Every atom in one round trip.
  const std::pair<xcb_atom_t*, const char*> names[] = {
      {&x->atoms_.wm_protocols, "WM_PROTOCOLS"},
      {&x->atoms_.wm_delete_window, "WM_DELETE_WINDOW"},
      {&x->atoms_.wm_take_focus, "WM_TAKE_FOCUS"},
      {&x->atoms_.wm_class_type, "WM_CLASS"},
      {&x->atoms_.net_wm_ping, "_NET_WM_PING"},
      {&x->atoms_.net_wm_name, "_NET_WM_NAME"},
      {&x->atoms_.net_wm_icon, "_NET_WM_ICON"},
      {&x->atoms_.net_wm_pid, "_NET_WM_PID"},
      {&x->atoms_.net_wm_state, "_NET_WM_STATE"},
      {&x->atoms_.net_wm_state_above, "_NET_WM_STATE_ABOVE"},
      {&x->atoms_.net_wm_state_skip_taskbar, "_NET_WM_STATE_SKIP_TASKBAR"},
      {&x->atoms_.net_wm_state_modal, "_NET_WM_STATE_MODAL"},
      {&x->atoms_.net_wm_window_type, "_NET_WM_WINDOW_TYPE"},
      {&x->atoms_.net_wm_window_type_normal, "_NET_WM_WINDOW_TYPE_NORMAL"},
      {&x->atoms_.net_wm_window_type_dialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
      {&x->atoms_.net_active_window, "_NET_ACTIVE_WINDOW"},
      {&x->atoms_.motif_wm_hints, "_MOTIF_WM_HINTS"},
      {&x->atoms_.utf8_string, "UTF8_STRING"},
      {&x->atoms_.resource_manager, "RESOURCE_MANAGER"},
      {&x->atoms_.xdnd_aware, "XdndAware"},
      {&x->atoms_.xdnd_enter, "XdndEnter"},
      {&x->atoms_.xdnd_position, "XdndPosition"},
      {&x->atoms_.xdnd_status, "XdndStatus"},
      {&x->atoms_.xdnd_drop, "XdndDrop"},
      {&x->atoms_.xdnd_finished, "XdndFinished"},
  };
  // All requests are queued before the first reply is awaited; waiting inside this loop would cost
  // a round trip per name. Cookie i belongs to names[i], so both must keep the same order.
  std::vector<xcb_intern_atom_cookie_t> cookies;
  for (const auto& [atom, name] : names)
    cookies.push_back(xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name));
  for (std::size_t i = 0; i < cookies.size(); ++i) {
    Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookies[i], nullptr));
    *names[i].first = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
  }
  if (xcb_connection_has_error(c)) {
    if (error) *error = "the X server closed the connection at once";
    return nullptr;
  }
  return x;
}

Connection::~Connection() { xcb_disconnect(c_); }

// The focus itself is not used: the server handles a connection's requests in order, so this reply
// proves that the earlier ones were processed.
void Connection::Sync() {
  Reply<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void Connection::SetProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const std::string& value) {
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, 8, static_cast<uint32_t>(value.size()),
                      value.data());
}

void Connection::SetProperty(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, const uint32_t* values,
                             std::size_t n) {
  // The length counts 32-bit items, not bytes.
  xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, property, type, 32, static_cast<uint32_t>(n), values);
}

// The length is asked for in four-byte units, rounded up: max_bytes 5 asks for 2 units, so up to 8
// bytes may come back. Longer values are cut there, and a property of another type or item size
// gives "".
std::string Connection::Property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t max_bytes) {
  Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, (max_bytes + 3) / 4), nullptr));
  if (!r || r->format != 8 || r->type != type) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(r.get())));
}

// For example, "BadWindow (error 3, request 12.0, resource 0x2a)".
std::string Connection::Describe(const xcb_generic_error_t& e) {
  char text[200];
  std::snprintf(text, sizeof text, "%s (error %d, request %d.%d, resource 0x%x)", ErrorName(e.error_code), e.error_code,
                e.major_code, e.minor_code, e.resource_id);
  return text;
}

}  // namespace fjv::platform::x11
