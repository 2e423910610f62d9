#include "backends/x11/XHost.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {
namespace {

std::string Hex(unsigned long id) {
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%lx", id);
  return hex;
}

}  // namespace

std::optional<HostWindowInfo> FindHostWindow(Connection& x, unsigned long id, std::string* error) {
  const xcb_window_t w = id ? static_cast<xcb_window_t>(id) : x.root();
  // Both questions go out together; the host may destroy its window between the two answers.
  const auto ac = xcb_get_window_attributes(x.c(), w);
  const auto gc = xcb_get_geometry(x.c(), w);
  xcb_generic_error_t* e = nullptr;
  Reply<xcb_get_window_attributes_reply_t> a(xcb_get_window_attributes_reply(x.c(), ac, &e));
  std::free(e);
  e = nullptr;
  Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(x.c(), gc, &e));
  std::free(e);
  if (!a && !g) {
    if (error)
      *error = x.lost() ? "the display connection was lost" : "there is no window " + Hex(id) + " on the display";
    return std::nullopt;
  }
  if (a && a->_class == XCB_WINDOW_CLASS_INPUT_ONLY) {
    if (error) *error = "the window " + Hex(w) + " takes input only: nothing can be drawn in it";
    return std::nullopt;
  }
  // Seen, then gone before its size came: the show starts, and its first request about the
  // window finds the host done with it.
  const Point screen = x.screen_size();
  const Point size = g ? Point{g->width, g->height} : screen;
  return HostWindowInfo{w, size, {std::min<int>(size.x, screen.x), std::min<int>(size.y, screen.y)}};
}

std::string BadAuthority(const char* path) {
  // A file of a few entries; a device or a FIFO would be read for ever.
  constexpr long long kMaxAuthorityBytes = 1 << 20;
  if (!path || !*path) return {};
  struct stat st {};
  if (::stat(path, &st) != 0) return {};  // none: the library connects without one
  if (!S_ISREG(st.st_mode)) return std::string("XAUTHORITY=") + path + " is not a regular file";
  if (st.st_size > kMaxAuthorityBytes)
    return std::string("XAUTHORITY=") + path + " is larger than an authority file (" + std::to_string(st.st_size) +
           " bytes)";
  return {};
}

}  // namespace fjv::platform::x11
