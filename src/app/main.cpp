// The program on Linux: the launcher with the SDL desktop.
#include "app/Launcher.h"
#include "backends/freetype/FreeTypeText.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/SignalEnd.h"
#include "backends/posix/UserPlace.h"
#include "backends/sdl/ProgramFolder.h"
#include "backends/sdl/SdlBackend.h"

int main(int argc, char** argv) {
  static const fjv::platform::PosixFileReader files;
  fjv::Machine machine;
  machine.files = &files;
  machine.program_folder = [] { return fjv::platform::sdl::ExecutableDirectory(); };
  machine.text = [] { return std::make_shared<fjv::platform::freetype::FreeTypeText>(); };
  machine.user = [] {
    fjv::UserPlace u;
    u.home = fjv::platform::posix::UserHome();
    u.xscreensaver_defaults = "/etc/X11/app-defaults/XScreenSaver";
    u.runs = fjv::platform::posix::UserRuns;
    return u;
  };
  machine.desktop = [](fjv::LaunchOptions& o, std::string* error) {
    fjv::platform::SdlOptions so;
    so.zoom = o.zoom;
    so.host = o.host;
    so.host_window = o.host_window;
    return fjv::platform::MakeSdlBackend(so, error);
  };
  const fjv::RunOutcome outcome = fjv::Launch(argc, argv, machine);
  // Stopped by a signal: cleaned up, the process now ends by it.
  if (outcome.signal != 0) fjv::platform::posix::EndBySignal(outcome.signal);
  return outcome.status;
}
