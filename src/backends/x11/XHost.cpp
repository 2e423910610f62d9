#include "backends/x11/XHost.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {
namespace {

constexpr uint32_t kTokenChars = 32;

std::string Hex(unsigned long id) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", id);
  return hex;
}

std::string NewToken() {
  std::random_device random;
  std::string token;
  while (token.size() < kTokenChars) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
    token += hex;
  }
  return token.substr(0, kTokenChars);
}

}  // namespace

std::optional<HostWindowInfo> FindHostWindow(Connection& x, unsigned long id, std::string* error) {
  const xcb_window_t w = id ? static_cast<xcb_window_t>(id) : x.root();
  xcb_generic_error_t* e = nullptr;
  Reply<xcb_get_window_attributes_reply_t> a(
      xcb_get_window_attributes_reply(x.c(), xcb_get_window_attributes(x.c(), w), &e));
  std::free(e);
  e = nullptr;
  Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(x.c(), xcb_get_geometry(x.c(), w), &e));
  std::free(e);
  if (!a || !g) {
    if (error) *error = x.lost() ? "the display connection was lost" : "there is no window " + Hex(id) + " on the display";
    return std::nullopt;
  }
  if (a->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
    if (error) *error = "the window " + Hex(w) + " takes input only: nothing can be drawn in it";
    return std::nullopt;
  }
  const Point screen = x.screen_size();
  return HostWindowInfo{w, {g->width, g->height}, {std::min<int>(g->width, screen.x), std::min<int>(g->height, screen.y)}};
}

std::string ServerIdentity(Connection& x) {
  const xcb_atom_t property = x.atoms().server_token;
  xcb_grab_server(x.c());
  std::string token = x.Property(x.root(), property, XCB_ATOM_STRING, kTokenChars);
  xcb_void_cookie_t written{};
  if (token.size() != kTokenChars) {
    token = NewToken();
    written = xcb_change_property_checked(x.c(), XCB_PROP_MODE_REPLACE, x.root(), property, XCB_ATOM_STRING, 8,
                                          kTokenChars, token.data());
  }
  xcb_ungrab_server(x.c());
  // A refusal (an untrusted client may not write the root window's properties) is an answer.
  if (written.sequence) {
    Reply<xcb_generic_error_t> refused(xcb_request_check(x.c(), written));
    if (refused) token.clear();
  }
  xcb_flush(x.c());
  return token;
}

}  // namespace fjv::platform::x11
