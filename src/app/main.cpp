// The program on Linux: the launcher with the desktop of a Wayland compositor or an X server.
#include <cstdlib>
#include <string>

#include "app/Launcher.h"
#include "app/WindowSystem.h"
#include "backends/freetype/FreeTypeText.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/ProgramFolder.h"
#include "backends/posix/SignalEnd.h"
#include "backends/posix/UserPlace.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlDisplays.h"
#include "backends/wayland/WaylandBackend.h"

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::shared_ptr<fjv::platform::TextRasteriser> Text() { return std::make_shared<fjv::platform::freetype::FreeTypeText>(); }

std::unique_ptr<fjv::platform::Backend> Desktop(fjv::LaunchOptions& o, std::string* error) {
  const std::string wayland = Env("WAYLAND_DISPLAY"), x11 = Env("DISPLAY");
  // A driver the user chose for SDL (SDL_VIDEODRIVER) is followed as it is, as an X server is.
  const bool x11_named = !x11.empty() || fjv::platform::sdl::ChosenVideoDriver();
  const auto order = fjv::WindowSystemsToTry(o.window_system, o.host, !wayland.empty(), x11_named);
  std::string why;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (order[i] == fjv::WindowSystem::Wayland) {
      fjv::platform::WaylandStart start = fjv::platform::MakeWaylandBackend({wayland, o.zoom, Text()});
      if (start.backend) return std::move(start.backend);
      // A compositor that answered says why it cannot take the show.
      if (start.reach != fjv::platform::WaylandStart::Reach::None || !o.window_system.empty()) why = start.error;
      continue;
    }
    fjv::platform::SdlOptions so;
    so.zoom = o.zoom;
    so.host = o.host;
    so.host_window = o.host_window;
    if (auto backend = fjv::platform::MakeSdlBackend(so, error)) return backend;
    why = *error;
  }
  if (why.empty()) why = fjv::platform::sdl::NoDisplayMessage(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  *error = why;
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  static const fjv::platform::PosixFileReader files;
  fjv::Machine machine;
  machine.files = &files;
  machine.program_folder = [] { return fjv::platform::posix::ExecutableDirectory(); };
  machine.text = Text;
  machine.user = [] {
    fjv::UserPlace u;
    u.home = fjv::platform::posix::UserHome();
    u.xscreensaver_defaults = "/etc/X11/app-defaults/XScreenSaver";
    u.runs = fjv::platform::posix::UserRuns;
    return u;
  };
  machine.desktop = Desktop;
  const fjv::RunOutcome outcome = fjv::Launch(argc, argv, machine);
  // Stopped by a signal: cleaned up, the process now ends by it.
  if (outcome.signal != 0) fjv::platform::posix::EndBySignal(outcome.signal);
  return outcome.status;
}
