#pragma once
// The launcher's command line: its options, their limits, and the program's own words.
// Arguments that begin with "--" (with the value that follows an option taking one) belong to
// the launcher; all others, joined by single spaces, are the program's command line.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/ScenePreview.h"

namespace fjv {

// The limits of the options' values (the usage text says them too).
inline constexpr int kMaxScreenSide = 4096;  // --screen, pixels a side
// --hold: a hold is one tick of the pacing timer, seconds x 1000 milliseconds in the program's
// 16-bit arithmetic, so 32 seconds is the longest there is (33 overflows).
inline constexpr long long kMaxHoldSeconds = 32;
inline constexpr std::size_t kMaxEventsFileBytes = 1 << 20;  // --events

struct SnapshotRequest {
  long long at = 0;  // virtual milliseconds
  std::string file;
};

struct LaunchOptions {
  bool headless = false;
  int screen_width = 1024;
  int screen_height = 768;
  bool screen_given = false;
  std::string events_file;
  std::optional<long long> until;
  std::string trace_file;
  std::vector<SnapshotRequest> snapshots;
  std::string zoom;                 // "", a whole number, or "fit"
  std::string window_system;        // "", "x11" or "wayland"
  std::vector<std::string> scenes;  // --scene, in order
  std::optional<long long> hold;
  bool list_scenes = false;
  std::string record_dir;
  std::optional<long long> fps;
  // Host mode (a screen-saver host's window): --root, --window-id, or XSCREENSAVER_WINDOW
  // (ResolvedLaunch decides).
  bool root = false;
  std::optional<unsigned long> window_id;
  // --enable HOST or --disable HOST: the host whose settings change; "" for neither.
  std::string set_host;
  bool enable_host = true;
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
inline constexpr const char* kVersionText = "fjordvue 1.0.0";

// An X window id as hosts write them: decimal, or hexadecimal after "0x".
std::optional<unsigned long> ParseWindowId(const std::string& text);

// The scenes named by --scene, in order, with the hold; an error naming the first unknown
// scene (and the names close to it) or "".
std::string ChooseScenes(const LaunchOptions& options, ScenePreview& preview);

}  // namespace fjv
