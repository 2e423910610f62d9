// Helper for the desktop tests and benchmarks: what xdotool cannot do.
//   desktop_probe close WINDOW         asks a window to close, as a window manager's close button does
//   desktop_probe cover X Y W H MS     puts a white window over that part of the screen for MS ms
//   desktop_probe wait-colour X Y RRGGBB TIMEOUT_MS
//                                      waits until the screen shows that colour at (X, Y); prints the
//                                      milliseconds it took; status 1 on time-out
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

int Close(Display* d, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  if (!XSendEvent(d, w, False, NoEventMask, &e)) return 1;
  XSync(d, False);
  return 0;
}

int Cover(Display* d, int x, int y, int w, int h, long ms) {
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = WhitePixel(d, DefaultScreen(d));
  const Window win = XCreateWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                   CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(d, win);
  XSync(d, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  XDestroyWindow(d, win);
  XSync(d, False);
  return 0;
}

int WaitColour(Display* d, int x, int y, unsigned long rgb, long timeout_ms) {
  const auto start = std::chrono::steady_clock::now();
  const Window root = DefaultRootWindow(d);
  for (;;) {
    if (XImage* img = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap)) {
      const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
      XDestroyImage(img);
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "desktop_probe: no display\n");
    return 2;
  }
  const std::string cmd = argc > 1 ? argv[1] : "";
  int rc = 2;
  if (cmd == "close" && argc == 3) rc = Close(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  else if (cmd == "cover" && argc == 7)
    rc = Cover(d, std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atol(argv[6]));
  else if (cmd == "wait-colour" && argc == 6)
    rc = WaitColour(d, std::atoi(argv[2]), std::atoi(argv[3]), std::strtoul(argv[4], nullptr, 16), std::atol(argv[5]));
  else std::fprintf(stderr, "usage: desktop_probe close WINDOW | cover X Y W H MS | wait-colour X Y RRGGBB TIMEOUT_MS\n");
  XCloseDisplay(d);
  return rc;
}
