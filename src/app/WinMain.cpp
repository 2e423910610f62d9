// The program on Windows: the launcher with the Win32 desktop, started by the screen-saver host
// with its switches (see SaverSwitches.h) or by hand with the launcher's own options.
#include <vector>

#include "app/Launcher.h"
#include "backends/win32/Win32Backend.h"
#include "backends/win32/Win32FileReader.h"
#include "backends/win32/Win32Session.h"
#include "backends/win32/Win32Strings.h"
#include "backends/win32/Win32Text.h"

#include "backends/win32/WinApi.h"
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // The arguments as UTF-8, split as Windows splits them.
  int argc = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(fjv::platform::win32::Narrow(wide[i]));
  if (wide) LocalFree(wide);
  if (args.empty()) args.emplace_back("fjordvue.scr");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  static const fjv::platform::win32::Win32FileReader files;
  fjv::Machine machine;
  machine.files = &files;
  machine.program_folder = [] { return fjv::platform::win32::ProgramFolder(); };
  machine.text = [] { return std::make_shared<fjv::platform::win32::GdiText>(); };
  machine.saver_switches = true;
  machine.desktop = [](const fjv::ResolvedLaunch& launch, std::string* error) {
    const fjv::SaverSwitches& s = launch.saver;
    fjv::platform::Win32Options wo;
    if (s.mode == fjv::SaverSwitches::Mode::Setup) wo.owner_window = s.window;
    if (s.mode == fjv::SaverSwitches::Mode::Preview) wo.preview_window = s.window;
    return fjv::platform::MakeWin32Backend(wo, error);
  };
  return fjv::Launch(static_cast<int>(args.size()), argv.data(), machine).status;
}
