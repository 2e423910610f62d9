// Helper for the host-mode tests: plays the part of a screen-saver host's window.
//   host_window open W H X Y     makes a blue W x H window at (X, Y) with an invisible cursor, prints
//                                its id in hex and keeps it until killed
//   host_window cursor-hidden    status 0 when the cursor now on the screen has no visible pixel
//   host_window exists ID        status 0 when window ID exists and is mapped
//   host_window open-input-only W H X Y   the same as open, but a window that takes input only
//   host_window drop-at ID SOURCE         tells window ID that a drag from window SOURCE is over it,
//                                         as a drag source does (its owner answers SOURCE)
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Open(Display* d, unsigned w, unsigned h, int x, int y, bool input_only) {
  const int screen = DefaultScreen(d);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x0000FF;
  a.border_pixel = 0;
  const Window win =
      input_only ? XCreateWindow(d, RootWindow(d, screen), x, y, w, h, 0, 0, InputOnly, CopyFromParent,
                                 CWOverrideRedirect, &a)
                 : XCreateWindow(d, RootWindow(d, screen), x, y, w, h, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect | CWBackPixel | CWBorderPixel, &a);
  // The host hides the cursor over its window, as XScreenSaver does.
  const Pixmap empty = XCreatePixmap(d, RootWindow(d, screen), 1, 1, 1);
  XColor black{};
  const Cursor none = XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
  XDefineCursor(d, win, none);
  XMapRaised(d, win);
  XSync(d, False);
  std::printf("0x%lx\n", win);
  std::fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
  }
}

int CursorHidden(Display* d) {
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(d, &event_base, &error_base)) {
    std::fprintf(stderr, "host_window: no XFIXES\n");
    return 2;
  }
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (!c) return 2;
  int visible = 0;
  for (int i = 0; i < c->width * c->height; ++i)
    if ((c->pixels[i] >> 24) & 0xFF) ++visible;
  XFree(c);
  std::printf("%d visible cursor pixels\n", visible);
  return visible == 0 ? 0 : 1;
}

int Exists(Display* d, Window w) {
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  return a.map_state == IsViewable ? 0 : 1;
}

// An XdndPosition message: its receiver answers the source with an XdndStatus.
int DropAt(Display* d, Window target, Window source) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.window = target;
  m.message_type = XInternAtom(d, "XdndPosition", False);
  m.format = 32;
  m.data.l[0] = static_cast<long>(source);
  m.data.l[2] = (10 << 16) | 10;
  m.data.l[3] = CurrentTime;
  m.data.l[4] = static_cast<long>(XInternAtom(d, "XdndActionCopy", False));
  XSendEvent(d, target, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
  XSync(d, False);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "host_window: no display\n");
    return 2;
  }
  const std::string cmd = argc > 1 ? argv[1] : "";
  int rc = 2;
  if ((cmd == "open" || cmd == "open-input-only") && argc == 6)
    rc = Open(d, static_cast<unsigned>(std::atoi(argv[2])), static_cast<unsigned>(std::atoi(argv[3])),
              std::atoi(argv[4]), std::atoi(argv[5]), cmd == "open-input-only");
  else if (cmd == "cursor-hidden" && argc == 2) rc = CursorHidden(d);
  else if (cmd == "exists" && argc == 3) rc = Exists(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)));
  else if (cmd == "drop-at" && argc == 4)
    rc = DropAt(d, static_cast<Window>(std::strtoul(argv[2], nullptr, 0)),
                static_cast<Window>(std::strtoul(argv[3], nullptr, 0)));
  else
    std::fprintf(stderr,
                 "usage: host_window open W H X Y | open-input-only W H X Y | cursor-hidden | exists ID | "
                 "drop-at ID SOURCE\n");
  XCloseDisplay(d);
  return rc;
}
