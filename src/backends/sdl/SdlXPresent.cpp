#include "backends/sdl/SdlXPresent.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>

#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {
namespace {

constexpr unsigned long kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// The server keeps 24-bit pixels in 32 bits, as our surfaces do.
bool ThirtyTwoBitsFor24(Display* d) {
  int n = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(d, &n);
  bool found = false;
  for (int i = 0; i < n; ++i)
    if (formats[i].depth == 24 && formats[i].bits_per_pixel == 32) found = true;
  if (formats) XFree(formats);
  return found;
}

}  // namespace

std::unique_ptr<XPresenter> XPresenter::For(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  Display* d = info.info.x11.display;
  const Window w = info.info.x11.window;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a) || !a.visual) return nullptr;
  // The same words SDL's own window image would hold (its visual may be DirectColor, with
  // SDL's straight colour ramps).
  const Visual& v = *a.visual;
  if (SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888 || a.depth != 24 ||
      (v.c_class != TrueColor && v.c_class != DirectColor) || v.red_mask != kRed || v.green_mask != kGreen ||
      v.blue_mask != kBlue || !ThirtyTwoBitsFor24(d))
    return nullptr;
  GC gc = XCreateGC(d, w, 0, nullptr);
  if (!gc) return nullptr;
  XSetForeground(d, gc, kBlack);
  return std::unique_ptr<XPresenter>(new XPresenter(d, w, gc));
}

XPresenter::~XPresenter() {
  if (!XConnectionLost()) XFreeGC(display_, gc_);
}

void XPresenter::Put(const Surface& from, const Rect& area, Point at) {
  const Rect a = area.intersected(from.bounds());
  if (a.empty() || XConnectionLost()) return;
  const Rect kept = from.stored(), s = a.intersected(kept);
  Rect rest[4];
  for (int i = 0, n = Subtract(a, s, rest); i < n; ++i) Paint(rest[i].translated(at.x - a.x, at.y - a.y), from.fill());
  if (s.empty()) return;
  // The stored part of our surface as it lies in memory, described for Xlib (which converts
  // nothing for a server of the same byte order).
  XImage image{};
  image.width = kept.w;
  image.height = kept.h;
  image.format = ZPixmap;
  image.data = reinterpret_cast<char*>(const_cast<Color*>(from.at(kept.x, kept.y)));
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = 24;
  image.bytes_per_line = from.stride() * 4;
  image.bits_per_pixel = 32;
  image.red_mask = kRed;
  image.green_mask = kGreen;
  image.blue_mask = kBlue;
  if (!XInitImage(&image)) return;
  XPutImage(display_, window_, gc_, &image, s.x - kept.x, s.y - kept.y, at.x + s.x - a.x, at.y + s.y - a.y,
            static_cast<unsigned>(s.w), static_cast<unsigned>(s.h));
}

void XPresenter::Paint(const Rect& area, Color c) {
  if (area.empty() || XConnectionLost()) return;
  // Our words are the window's pixels.
  if (c != foreground_) XSetForeground(display_, gc_, foreground_ = c);
  XFillRectangle(display_, window_, gc_, area.x, area.y, static_cast<unsigned>(area.w), static_cast<unsigned>(area.h));
}

void XPresenter::Flush() {
  if (!XConnectionLost()) XFlush(display_);
}

}  // namespace fjv::platform::sdl
