// The program on Linux: the launcher with the SDL desktop.
#include <iostream>

#include "app/Launcher.h"
#include "backends/freetype/FreeTypeText.h"
#include "backends/posix/ChildFileReader.h"
#include "backends/posix/OutputSignals.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/SignalEnd.h"
#include "backends/posix/StandardDescriptors.h"
#include "backends/posix/UserPlace.h"
#include "backends/sdl/ProgramFolder.h"
#include "backends/sdl/SdlBackend.h"

int main(int argc, char** argv) {
  // First of all: no library or file of ours may be given descriptor 0, 1 or 2.
  fjv::platform::posix::OpenClosedStandardDescriptors();
  fjv::platform::posix::IgnoreOutputSignals();
  // The pictures are read from the folder the program was started from, and from no other.
  const fjv::platform::sdl::ProgramFolder folder = fjv::platform::sdl::FindProgramFolder(argc > 0 ? argv[0] : nullptr);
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
  machine.desktop = [&folder](fjv::LaunchOptions& o, std::string* error) {
    fjv::platform::SdlOptions so;
    so.zoom = o.zoom;
    so.host = o.host;
    so.host_window = o.host_window;
    so.program_folder = folder.path;
    so.files = &files;
    return fjv::platform::MakeSdlBackend(so, error);
  };
  const fjv::RunOutcome outcome = fjv::Launch(argc, argv, machine);
  // Stopped by a signal: cleaned up, the process now ends by it.
  if (outcome.signal != 0) fjv::platform::posix::EndBySignal(outcome.signal);
  return outcome.status;
}
