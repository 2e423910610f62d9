// The program on Linux: the launcher with the desktop's window system, X11 on XCB or Wayland.
#include <cstdlib>
#include <iostream>

#include "app/Launcher.h"
#include "backends/freetype/FreeTypeText.h"
#include "backends/posix/ChildFileReader.h"
#include "backends/posix/OutputSignals.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/ProgramFolder.h"
#include "backends/posix/SignalEnd.h"
#include "backends/posix/StandardDescriptors.h"
#include "backends/posix/UserPlace.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlDisplays.h"
#include "backends/sdl/WaylandProbe.h"
#include "backends/x11/X11Backend.h"

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

// Wayland where a compositor with a seat answers and the show is not in a host's window (a
// host's window is an X window), else X11; "" with `error` set where neither can be had.
std::string ChooseWindowSystem(const fjv::LaunchOptions& o, std::string* error) {
  if (!o.window_system.empty()) return o.window_system;
  const char* wayland = Env("WAYLAND_DISPLAY");
  if (o.host || !wayland) return "x11";
  switch (fjv::platform::sdl::ProbeWayland(wayland)) {
    case fjv::platform::sdl::WaylandState::Usable: return "wayland";
    case fjv::platform::sdl::WaylandState::NoSeat:
      if (Env("DISPLAY")) return "x11";
      *error = std::string("the Wayland compositor '") + wayland + "' has no seat (no keyboard or pointer)";
      return {};
    case fjv::platform::sdl::WaylandState::None: break;
  }
  return "x11";
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: no library or file of ours may be given descriptor 0, 1 or 2.
  fjv::platform::posix::OpenClosedStandardDescriptors();
  fjv::platform::posix::IgnoreOutputSignals();
  // The pictures are read from the folder the program was started from, and from no other.
  const fjv::platform::posix::ProgramFolder folder = fjv::platform::posix::FindProgramFolder(argc > 0 ? argv[0] : nullptr);
  if (folder.path.empty()) {
    std::cerr << "fjordvue: " << folder.error << '\n';
    return fjv::platform::status::kFailed;
  }
  static const fjv::platform::PosixFileReader direct(folder.path, folder.fd);
  // Reads in a child process: a file system that hangs never keeps the program from ending.
  static const fjv::platform::ChildFileReader files(direct, folder.fd);
  fjv::Machine machine;
  machine.files = &files;
  machine.program_folder = [&folder] { return folder.path; };
  machine.text = [] { return std::make_shared<fjv::platform::freetype::FreeTypeText>(); };
  machine.user = [] {
    fjv::UserPlace u;
    u.home = fjv::platform::posix::UserHome();
    u.xscreensaver_defaults = "/etc/X11/app-defaults/XScreenSaver";
    u.runs = fjv::platform::posix::UserRuns;
    return u;
  };
  machine.desktop = [&folder](fjv::LaunchOptions& o, std::string* error) -> std::unique_ptr<fjv::platform::Backend> {
    const std::string system = ChooseWindowSystem(o, error);
    if (system.empty()) return nullptr;
    if (system == "wayland") {
      fjv::platform::SdlOptions so;
      so.zoom = o.zoom;
      so.program_folder = folder.path;
      so.files = &files;
      return fjv::platform::MakeSdlBackend(so, error);
    }
    fjv::platform::X11Options xo;
    xo.zoom = o.zoom;
    xo.host = o.host;
    xo.host_window = o.host_window;
    xo.text = std::make_shared<fjv::platform::freetype::FreeTypeText>();
    xo.program_folder = folder.path;
    xo.files = &files;
    std::string why;
    auto backend = fjv::platform::MakeX11Backend(xo, &why);
    if (!backend && why == "no X server to be reached" && o.window_system.empty())
      why = fjv::platform::sdl::NoDisplayMessage(Env("DISPLAY"), Env("WAYLAND_DISPLAY"));
    if (!backend) *error = why;
    return backend;
  };
  const fjv::RunOutcome outcome = fjv::Launch(argc, argv, machine);
  // Stopped by a signal: cleaned up, the process now ends by it.
  if (outcome.signal != 0) fjv::platform::posix::EndBySignal(outcome.signal);
  return outcome.status;
}
