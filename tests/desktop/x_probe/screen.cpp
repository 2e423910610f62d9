// x_probe's subcommands on the screen: a window asked to close, a part of the screen covered for a
// while, a colour awaited at a point.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "Probe.h"

namespace fjv::x_probe {
namespace {

// Acts on the screen and watches it through plain Xlib calls, one action per run. The public
// functions check the argument count, turn text into numbers and call the helper that does the
// work. Covering and waiting block the caller until they are done, and the display stays open
// throughout because main closes it afterwards.
int CloseWindow(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  // Format 32 means the data travels as 32-bit items, though Xlib holds them in an array of long.
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  if (!XSendEvent(d, w, False, NoEventMask, &e)) return 1;
  XSync(d, False);
  return 0;
}

int CoverFor(Display* d, int x, int y, int w, int h, long ms) {
  XSetWindowAttributes a{};
  // Keeps the window manager from moving or framing the window, so it covers exactly the rectangle
  // asked for.
  a.override_redirect = True;
  a.background_pixel = WhitePixel(d, DefaultScreen(d));
  const Window win = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, win);
  // Requests wait in Xlib's buffer; without this the window might not appear before the sleep.
  XSync(d, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  XDestroyWindow(d, win);
  XSync(d, False);
  return 0;
}

int WaitForColour(Display* d, int x, int y, unsigned long rgb, long timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  const Window root = DefaultRootWindow(d);
  for (;;) {
    if (XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap)) {
      // Keeps the low 24 bits, so a pixel of 0xFF102030 compares equal to 102030 on the command
      // line.
      const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
      XDestroyImage(img);
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      // Tested before the time limit, so a match in the last grab still counts, even with a limit
      // of 0.
      if (p == rgb) {
        std::printf("%.1f\n", ms);
        return 0;
      }
      if (ms > static_cast<double>(timeout_ms)) return 1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
}

}  // namespace

int Close(Display* d, int argc, Args argv) {
  if (argc != 1) return 2;
  return CloseWindow(d, static_cast<Window>(std::strtoul(argv[0], nullptr, 0)));
}

int Cover(Display* d, int argc, Args argv) {
  if (argc != 5) return 2;
  return CoverFor(d, std::atoi(argv[0]), std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                  std::atol(argv[4]));
}

int WaitColour(Display* d, int argc, Args argv) {
  if (argc != 4) return 2;
  return WaitForColour(d, std::atoi(argv[0]), std::atoi(argv[1]), std::strtoul(argv[2], nullptr, 16),
                       std::atol(argv[3]));
}

}  // namespace fjv::x_probe
