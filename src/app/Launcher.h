#pragma once
// The launcher: reads its own options, picks the backend, runs the program and reports how it
// ended. Arguments that begin with "--" (with the value that follows an option taking one)
// belong to the launcher; all others, joined by single spaces, are the program's command line.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Runtime.h"
#include "platform/Trace.h"
#include "backends/headless/HeadlessBackend.h"

namespace fjv {

struct LaunchOptions {
  bool headless = false;
  int screen_width = 1024;
  int screen_height = 768;
  bool screen_given = false;
  std::string events_file;
  std::optional<long long> until;
  std::string trace_file;
  std::vector<platform::HeadlessOptions::Snapshot> snapshots;
  std::string zoom;  // "", a whole number, or "fit"
  std::vector<std::string> scenes;  // --scene, in order
  std::optional<long long> hold;
  bool list_scenes = false;
  std::string record_dir;
  std::optional<long long> fps;
  // Host mode (a screen-saver host's window): --root, --window-id, or XSCREENSAVER_WINDOW.
  bool root = false;
  std::optional<unsigned long> window_id;
  bool host = false;             // set by ResolveHost
  unsigned long host_window = 0;  // 0: the display's root window
  bool help = false;
  bool version = false;
  std::string command_line;
};

struct ParseResult {
  LaunchOptions options;
  std::string error;  // "" when the arguments were understood
};

ParseResult ParseArgs(const std::vector<std::string>& args);
std::string UsageText();

// An X window id as hosts write them: decimal, or hexadecimal after "0x".
std::optional<unsigned long> ParseWindowId(const std::string& text);

// Decides whether the show plays in a host's window, from the options and the host's
// XSCREENSAVER_WINDOW (null when unset); in host mode the program's command line becomes "/S".
// Returns an error or "".
std::string ResolveHost(LaunchOptions& options, const char* xscreensaver_window);

using Entry = std::function<void(platform::Runtime&)>;

// Runs the program (its entry procedure, or `entry`) on `backend` to its end and returns the
// exit status.
int RunProgram(platform::Backend& backend, const platform::RuntimeOptions& options, platform::Trace& trace,
               const Entry& entry = {});

// What the machine the program runs on brings to the launcher; each program's main() fills it
// in with its backend's pieces.
struct Machine {
  // The folder of the program, where its pictures lie.
  std::function<std::string()> program_folder;
  // How the pictures are read; null: the runtime's portable reader.
  const platform::FileReader* files = nullptr;
  // The text rasteriser that the headless display draws with.
  std::function<std::shared_ptr<platform::TextRasteriser>()> text;
  // The desktop backend for `options`; it may rewrite the options' command line into the one
  // the program reads. Null, with `error` set, when there is no desktop to show the program on.
  std::function<std::unique_ptr<platform::Backend>(LaunchOptions& options, std::string* error)> desktop;
};

// Everything main() does.
int Launch(int argc, char** argv, const Machine& machine);

}  // namespace fjv
