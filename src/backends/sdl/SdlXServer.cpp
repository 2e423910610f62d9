/*
 * Reads a 32-character token from a property on the X root window, or writes a fresh one there,
 * over a connection opened for this call alone. The read and the possible write share one server
 * grab, so no other client can come in between. Xlib reports errors late and to one handler for
 * the whole process, so the handler is swapped between two syncs and its flag is read after the
 * second.
 */
#include "backends/sdl/SdlXServer.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>
#include <random>

namespace fjv::platform::sdl {
namespace {

constexpr const char* kTokenProperty = "_FJORDVUE_SERVER";
constexpr long kTokenChars = 32;
constexpr Atom kStringType = 31;  // XA_STRING

using ErrorHandler = int (*)(Display*, XErrorEvent*);

// A refusal (an untrusted client may not write the root window's properties) is an answer
// here, not the end of the program.
std::atomic<bool> g_refused{false};
int NoteRefusal(Display*, XErrorEvent*) {
  g_refused = true;
  return 0;
}

std::string NewToken() {
  std::random_device random;
  std::string token;
  // Each round adds eight hex digits, so four rounds make the 32 characters.
  while (static_cast<long>(token.size()) < kTokenChars) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
    token += hex;
  }
  return token.substr(0, kTokenChars);
}

template <typename Fn>
Fn Load(void* lib, const char* name) {
  return reinterpret_cast<Fn>(SDL_LoadFunction(lib, name));
}

}  // namespace

std::string X11ServerIdentity() {
  void* lib = SDL_LoadObject("libX11.so.6");
  if (!lib) return {};
  const auto open = Load<Display* (*)(const char*)>(lib, "XOpenDisplay");
  const auto close = Load<int (*)(Display*)>(lib, "XCloseDisplay");
  const auto root_of = Load<Window (*)(Display*)>(lib, "XDefaultRootWindow");
  const auto intern = Load<Atom (*)(Display*, const char*, Bool)>(lib, "XInternAtom");
  const auto grab = Load<int (*)(Display*)>(lib, "XGrabServer");
  const auto ungrab = Load<int (*)(Display*)>(lib, "XUngrabServer");
  const auto get = Load<int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                unsigned long*, unsigned char**)>(lib, "XGetWindowProperty");
  const auto change =
      Load<int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int)>(lib, "XChangeProperty");
  const auto free_data = Load<int (*)(void*)>(lib, "XFree");
  const auto sync = Load<int (*)(Display*, Bool)>(lib, "XSync");
  const auto set_handler = Load<ErrorHandler (*)(ErrorHandler)>(lib, "XSetErrorHandler");
  std::string token;
  Display* d = nullptr;
  // One function that cannot be found is enough to leave d null and the result empty.
  if (open && close && root_of && intern && grab && ungrab && get && change && free_data && sync && set_handler)
    d = open(nullptr);
  if (d) {
    // Errors of earlier requests still go to the previous handler and do not count as a refusal.
    sync(d, False);
    g_refused = false;
    const ErrorHandler previous = set_handler(NoteRefusal);
    const Window root = root_of(d);
    const Atom property = intern(d, kTokenProperty, False);
    grab(d);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    // The length is asked for in 32-bit units: 32 / 4 = 8 units, or 32 bytes. A property of
    // another type or format, or a shorter one, is replaced below; of a longer one the first 32
    // characters are taken.
    if (get(d, root, property, 0, kTokenChars / 4, False, kStringType, &type, &format, &items, &left, &data) == 0 &&
        type == kStringType && format == 8 && data && static_cast<long>(items) == kTokenChars)
      token.assign(reinterpret_cast<const char*>(data), items);
    if (data) free_data(data);
    if (token.empty()) {
      token = NewToken();
      change(d, root, property, kStringType, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(token.data()),
             static_cast<int>(token.size()));
    }
    ungrab(d);
    // Waits until the server has handled the write, so that a refusal reaches NoteRefusal before
    // the old handler returns.
    sync(d, False);
    set_handler(previous);
    // A token the server did not keep would differ in the next copy of the program, so none is
    // given.
    if (g_refused) token.clear();
    close(d);
  }
  SDL_UnloadObject(lib);
  return token;
}

}  // namespace fjv::platform::sdl
