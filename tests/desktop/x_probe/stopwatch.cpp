// x_probe's stopwatch, what tools/measure times from outside a program: from its start to its
// first window and to black on the screen, from a key to its end.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "Probe.h"

namespace fjv::x_probe {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUp = std::chrono::seconds(10);

double MsSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Gone, or a zombie its parent has not collected yet.
bool Ended(long pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  if (!stat) return true;
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close == std::string::npos || close + 2 >= line.size() || line[close + 2] == 'Z' || line[close + 2] == 'X';
}

bool Black(Display* d, int x, int y) {
  XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!img) return false;
  const unsigned long p = XGetPixel(img, 0, 0) & 0xFFFFFF;
  XDestroyImage(img);
  return p == 0;
}

int StartAndTime(Display* d, int argc, char** argv) {
  int i = 0;
  bool black = false, wait_map = true;
  int bx = 0, by = 0;
  // A Wayland client's window lives in the compositor: nothing of it is mapped on the X display.
  if (i < argc && std::strcmp(argv[i], "--no-map") == 0) {
    wait_map = false;
    ++i;
  }
  if (i + 2 < argc && std::strcmp(argv[i], "--black") == 0) {
    black = true;
    bx = std::atoi(argv[i + 1]);
    by = std::atoi(argv[i + 2]);
    i += 3;
  }
  if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) return 2;
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  const Clock::time_point t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // Our reader waits for the end of what we print; the command must not hold it open.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, STDOUT_FILENO);
    execvp(argv[i + 1], argv + i + 1);
    _exit(127);
  }
  std::printf("pid %d\n", static_cast<int>(pid));
  std::fflush(stdout);
  bool mapped = !wait_map;
  pollfd fd{ConnectionNumber(d), POLLIN, 0};
  while (!mapped && Clock::now() - t0 < kGiveUp) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && !mapped) {
        mapped = true;
        std::printf("mapped %.1f\n", MsSince(t0));
      }
    }
    if (!mapped) poll(&fd, 1, 5);
  }
  if (!mapped) return 1;
  std::fflush(stdout);
  if (!black) return 0;
  while (Clock::now() - t0 < kGiveUp) {
    if (Black(d, bx, by)) {
      std::printf("black %.1f\n", MsSince(t0));
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return 1;
}

int PressUntilGone(Display* d, long pid, const char* name) {
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) return 2;
  const KeySym sym = XStringToKeysym(name);
  if (sym == NoSymbol) return 2;
  const KeyCode key = XKeysymToKeycode(d, sym);
  const Clock::time_point t0 = Clock::now();
  XTestFakeKeyEvent(d, key, True, 0);
  XTestFakeKeyEvent(d, key, False, 0);
  XFlush(d);
  while (!Ended(pid)) {
    if (Clock::now() - t0 > kGiveUp) return 1;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::printf("%.1f\n", MsSince(t0));
  return 0;
}

}  // namespace

int Start(Display* d, int argc, Args argv) { return StartAndTime(d, argc, argv); }

int KeyGone(Display* d, int argc, Args argv) {
  if (argc != 1 && argc != 2) return 2;
  return PressUntilGone(d, std::strtol(argv[0], nullptr, 10), argc == 2 ? argv[1] : "a");
}

}  // namespace fjv::x_probe
