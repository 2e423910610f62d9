// The program on Linux: the launcher with the desktop of a Wayland compositor or an X server (on XCB).
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine/Output.h"
#include "app/Launcher.h"
#include "app/WindowSystem.h"
#include "backends/freetype/ModuleText.h"
#include "backends/posix/ChildFileReader.h"
#include "backends/posix/OutputSignals.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/ProgramFolder.h"
#include "backends/posix/SignalEnd.h"
#include "backends/posix/StandardDescriptors.h"
#include "backends/posix/UserPlace.h"
#include "backends/wayland/WaylandBackend.h"
#include "backends/x11/X11Backend.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// FreeType and fontconfig, loaded when the first font is asked for: the module installed, else
// (a program run from its build, or copied out of it by the tests) the build's.
std::shared_ptr<fjv::platform::TextRasteriser> Text() {
  return std::make_shared<fjv::platform::freetype::ModuleText>(std::vector<std::string>{
      FJV_TEXT_MODULE_INSTALLED,
#ifdef FJV_TEXT_MODULE_BUILT
      FJV_TEXT_MODULE_BUILT,
#endif
  });
}

// The desktop for `launch`, its pictures in `folder` read by `files`.
std::unique_ptr<fjv::platform::Backend> Desktop(const fjv::ResolvedLaunch& launch, const std::string& folder,
                                                const fjv::platform::FileReader* files, std::string* error) {
  const fjv::LaunchOptions& o = launch.options;
  const std::string wayland = Env("WAYLAND_DISPLAY"), x11 = Env("DISPLAY");
  const auto order = fjv::WindowSystemsToTry(o.window_system, launch.host, !wayland.empty(), !x11.empty());
  std::string why;
  for (const fjv::WindowSystem system : order) {
    if (system == fjv::WindowSystem::Wayland) {
      fjv::platform::WaylandStart start = fjv::platform::MakeWaylandBackend({wayland, o.zoom, Text(), folder, files});
      if (start.backend) return std::move(start.backend);
      // A compositor that answered says why it cannot take the show.
      if (start.reach != fjv::platform::WaylandStart::Reach::None || !o.window_system.empty()) why = start.error;
      continue;
    }
    fjv::platform::X11Options xo;
    xo.zoom = o.zoom;
    xo.host = launch.host;
    xo.host_window = launch.host_window;
    xo.text = Text();
    xo.program_folder = folder;
    xo.files = files;
    std::string x_why;
    if (auto backend = fjv::platform::MakeX11Backend(xo, &x_why)) return backend;
    // An X server that answered says why it cannot take the show.
    if (x_why != "no X server to be reached" || !o.window_system.empty()) why = x_why;
  }
  if (why.empty()) why = fjv::NoDisplayMessage(x11, wayland);
  *error = why;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: no library or file of ours may be given descriptor 0, 1 or 2.
  fjv::platform::posix::OpenClosedStandardDescriptors();
  fjv::platform::posix::IgnoreOutputSignals();
  // The pictures are read from the folder the program was started from, and from no other.
  const fjv::platform::posix::ProgramFolder folder = fjv::platform::posix::FindProgramFolder(argc > 0 ? argv[0]
                                                                                                      : nullptr);
  if (folder.path.empty()) {
    fjv::platform::WriteErr("fjordvue: " + folder.error + '\n');
    return fjv::platform::status::kFailed;
  }
  static const fjv::platform::PosixFileReader direct(folder.path, folder.fd);
  // Reads in a process of their own: a file system that hangs never keeps the program from
  // ending. The process is forked here, while the program is small and holds no lock and no
  // display connection yet.
  static const fjv::platform::ChildFileReader files(direct, folder.fd);
  fjv::Machine machine;
  machine.files = &files;
  machine.program_folder = [&folder] { return folder.path; };
  machine.text = Text;
  machine.user = [] {
    fjv::UserPlace u;
    u.home = fjv::platform::posix::UserHome();
    u.xscreensaver_defaults = "/etc/X11/app-defaults/XScreenSaver";
    u.runs = fjv::platform::posix::UserRuns;
    return u;
  };
  machine.desktop = [&folder](const fjv::ResolvedLaunch& launch, std::string* error) {
    return Desktop(launch, folder.path, &files, error);
  };
  const fjv::RunOutcome outcome = fjv::Launch(argc, argv, machine);
  // Stopped by a signal: cleaned up, the process now ends by it.
  if (outcome.signal != 0) fjv::platform::posix::EndBySignal(outcome.signal);
  return outcome.status;
}
