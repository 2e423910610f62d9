#pragma once
// What the X server's complaints mean to the program. Xlib ends the process on any failed
// request and on a lost connection unless told otherwise; here the program decides instead:
// a request about a window that has just gone away is ignored, anything else (and the
// connection lost) is noted, and the backend ends the run through the program's own way out.
#include <SDL.h>

#include <string>

struct _XDisplay;  // Xlib's Display, without X's macros in every file that includes this one

namespace fjv::platform::sdl {

// What an X error means to the program.
enum class XErrorMeaning {
  WindowGone,  // about a window of ours just destroyed: nothing to do
  HostGone,    // the host has destroyed its window: the show is over
  Fatal,       // the program's error: it ends
};
// `code` and `resource` as the server reports them; `host_window` 0 when not hosted;
// `ours_destroyed` when `resource` is a window of ours destroyed lately.
XErrorMeaning JudgeXError(int code, unsigned long resource, unsigned long host_window, bool ours_destroyed);

// Takes the error and the connection-loss handlers of the process. Runs before SDL's video
// starts: SDL's own handler (it only puts changed display modes back) then passes every error
// on to ours, and ours is the one SDL leaves in place when it closes the display. Does nothing
// where there is no X library.
void InstallXErrorHandlers();

// Lets the program, not Xlib's exit, deal with losing the connection that `window` is on
// (where the X library can be told so: libX11 1.7 and later).
void WatchXConnection(SDL_Window* window);

// The same for a connection of the program's own.
void KeepRunningWhenLost(_XDisplay* display);

// `window` is about to be destroyed: requests about it already on their way may fail, and
// those failures are ignored.
void ForgetXWindow(SDL_Window* window);
void ForgetXWindow(unsigned long x_window);

// The host's window: from here on an error about it, or any request that names a window or
// drawable that does not exist, means that the host has destroyed it (and is noted as such).
void TakeErrorsAsHostGone(unsigned long window);
bool HostGoneErrorSeen();

// Why the program must end, "" while nothing has gone wrong: an X error that is not about a
// window gone, or the connection lost ("the display connection was lost").
std::string XFailure();
// True once the connection to the X server is lost: SDL's own teardown would wait for ever for
// answers from it, so windows and SDL are then left to the end of the process.
bool XConnectionLost();

}  // namespace fjv::platform::sdl
