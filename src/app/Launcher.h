#pragma once
// The launcher: reads its own options, picks the backend, runs the program and reports how it
// ended. Arguments that begin with "--" (with the value that follows an option taking one)
// belong to the launcher; all others, joined by single spaces, are the program's command line.
#include <functional>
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

// Everything main() does.
int Launch(int argc, char** argv);

}  // namespace fjv
