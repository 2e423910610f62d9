// x_probe's part of a screen-saver host: the host's window, and what the host-mode tests read of
// it and of the cursor over it.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>

#include "Probe.h"

namespace fjv::x_probe {
namespace {

// Makes the window a screen-saver host would offer, and reports on windows and the cursor through
// exit statuses. The public functions check the argument count, return 2 when it is wrong, and
// convert the text before calling the helpers. Opening does not come back: it prints the window's
// id and then takes events until the process is killed, so exists and drop-at run as processes of
// their own and are given an id as text.
int OpenWindow(Display* d, unsigned w, unsigned h, int x, int y, bool input_only) {
  const int screen = DefaultScreen(d);
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = 0x0000FF;
  a.border_pixel = 0;
  const Window win = input_only ? XCreateWindow(d, RootWindow(d, screen), x, y, w, h, 0, 0, InputOnly, CopyFromParent,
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
  // Output to a pipe is buffered and the loop below never ends, so without the flush a waiting
  // reader would not get the id.
  std::fflush(stdout);
  // The X server destroys a client's windows when its connection closes, so the process has to
  // stay.
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
  }
}

int NoVisibleCursor(Display* d) {
  int event_base = 0, error_base = 0;
  if (!XFixesQueryExtension(d, &event_base, &error_base)) {
    std::fprintf(stderr, "x_probe: no XFIXES\n");
    return 2;
  }
  XFixesCursorImage* c = XFixesGetCursorImage(d);
  if (!c) return 2;
  int visible = 0;
  // The top byte of a cursor pixel is its alpha: 0x80FFFFFF counts as visible, 0x00FFFFFF does
  // not.
  for (int i = 0; i < c->width * c->height; ++i)
    if ((c->pixels[i] >> 24) & 0xFF) ++visible;
  XFree(c);
  std::printf("%d visible cursor pixels\n", visible);
  return visible == 0 ? 0 : 1;
}

int Mapped(Display* d, Window w) {
  // Xlib's default handler ends the process on an error such as BadWindow. With this one the query
  // below returns 0 instead, and a vanished window becomes status 1.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XWindowAttributes a{};
  if (!XGetWindowAttributes(d, w, &a)) return 1;
  // IsViewable also requires every ancestor to be mapped; a mapped window inside an unmapped
  // parent gives 1.
  return a.map_state == IsViewable ? 0 : 1;
}

// An XdndPosition message: its receiver answers the source with an XdndStatus.
int SendDropPosition(Display* d, Window target, Window source) {
  XClientMessageEvent m{};
  m.type = ClientMessage;
  m.window = target;
  m.message_type = XInternAtom(d, "XdndPosition", False);
  m.format = 32;
  m.data.l[0] = static_cast<long>(source);
  // Root coordinates packed as x in the high 16 bits and y in the low: (10, 10) becomes 655370.
  m.data.l[2] = (10 << 16) | 10;
  m.data.l[3] = CurrentTime;
  m.data.l[4] = static_cast<long>(XInternAtom(d, "XdndActionCopy", False));
  XSendEvent(d, target, False, NoEventMask, reinterpret_cast<XEvent*>(&m));
  XSync(d, False);
  return 0;
}

// Base 0 reads the 0x form that open prints as well as plain decimal.
Window WindowArg(const char* text) { return static_cast<Window>(std::strtoul(text, nullptr, 0)); }

int OpenWith(Display* d, int argc, Args argv, bool input_only) {
  if (argc != 4) return 2;
  return OpenWindow(d, static_cast<unsigned>(std::atoi(argv[0])), static_cast<unsigned>(std::atoi(argv[1])),
                    std::atoi(argv[2]), std::atoi(argv[3]), input_only);
}

}  // namespace

int Open(Display* d, int argc, Args argv) { return OpenWith(d, argc, argv, false); }
int OpenInputOnly(Display* d, int argc, Args argv) { return OpenWith(d, argc, argv, true); }

int CursorHidden(Display* d, int argc, Args) { return argc == 0 ? NoVisibleCursor(d) : 2; }

int Exists(Display* d, int argc, Args argv) { return argc == 1 ? Mapped(d, WindowArg(argv[0])) : 2; }

int DropAt(Display* d, int argc, Args argv) {
  return argc == 2 ? SendDropPosition(d, WindowArg(argv[0]), WindowArg(argv[1])) : 2;
}

}  // namespace fjv::x_probe
