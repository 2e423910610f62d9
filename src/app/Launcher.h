#pragma once
// The launcher: reads its options, runs the program on the display they ask for (the headless
// one, or the desktop of the machine) and reports how it ended. It knows no machine: each
// program's main() (app/main.cpp on Linux, the Win32 backend's on Windows) assembles the
// machine's pieces into a Machine and hands it over.
#include <functional>
#include <memory>
#include <string>

#include "platform/machine/FileReader.h"
#include "platform/machine/Text.h"
#include "app/CommandLine.h"
#include "app/HostSettings.h"
#include "app/ResolvedLaunch.h"
#include "app/Run.h"

namespace fjv {

// What the machine the program runs on brings to the launcher; each program's main() fills it
// in with its backend's pieces.
struct Machine {
  // The folder of the program, where its pictures lie.
  std::function<std::string()> program_folder;
  // How the headless display reads the pictures, and the launcher its --events file; null:
  // the portable reader. The desktop backend brings its own.
  const platform::FileReader* files = nullptr;
  // The text rasteriser that the headless display draws with.
  std::function<std::shared_ptr<platform::TextRasteriser>()> text;
  // The desktop backend for `launch`. Null, with `error` set, when there is no desktop to show
  // the program on.
  std::function<std::unique_ptr<platform::Backend>(const ResolvedLaunch& launch, std::string* error)> desktop;
  // The desktop is started by the switches of the machine's screen-saver host (Windows): the
  // launch reads them (see SaverSwitches.h).
  bool saver_switches = false;
  // The user, for --enable and --disable; null where the machine has no such hosts.
  std::function<UserPlace()> user;
};

// Everything main() does but the end by a signal, which the outcome names for main() to
// carry out with the machine's own means.
RunOutcome Launch(int argc, char** argv, const Machine& machine);

}  // namespace fjv
