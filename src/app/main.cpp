// The program on Linux: the launcher with the SDL desktop.
#include "app/Launcher.h"
#include "backends/posix/OutputSignals.h"
#include "backends/posix/PosixFileReader.h"
#include "backends/posix/StandardDescriptors.h"
#include "backends/sdl/ProgramFolder.h"
#include "backends/sdl/SdlBackend.h"
#include "backends/sdl/SdlText.h"

int main(int argc, char** argv) {
  // First of all: no library or file of ours may be given descriptor 0, 1 or 2.
  fjv::platform::posix::OpenClosedStandardDescriptors();
  fjv::platform::posix::IgnoreOutputSignals();
  static const fjv::platform::PosixFileReader files;
  fjv::Machine machine;
  machine.files = &files;
  machine.program_folder = [] { return fjv::platform::sdl::ExecutableDirectory(); };
  machine.text = [] { return std::make_shared<fjv::platform::sdl::TtfText>(); };
  machine.desktop = [](fjv::LaunchOptions& o, std::string* error) {
    fjv::platform::SdlOptions so;
    so.zoom = o.zoom;
    so.host = o.host;
    so.host_window = o.host_window;
    return fjv::platform::MakeSdlBackend(so, error);
  };
  return fjv::Launch(argc, argv, machine);
}
