#pragma once
// Test harness: whole runs of the program on the headless display, and a started show for
// driving single procedures.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/Pixels.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"
#include "app/Launcher.h"
#include "saver/ProgramState.h"
#include "backends/headless/HeadlessBackend.h"

namespace fjv::testing {

using platform::TraceEvent;

// Folder of the built program, with the five pictures beside it.
std::string BinDir();

// The file reader the program uses on this machine.
const platform::FileReader& MachineFiles();

// A fresh empty folder under the test temp dir, removed at exit.
std::string TempDir(const std::string& name);
// Copies the five bundled pictures into `dir`.
void CopyPictures(const std::string& dir);

struct RunResult {
  int status = 0;
  std::vector<TraceEvent> events;
  std::vector<platform::Surface> captures;  // snapshots asked for without a file
  bool cursor_visible_at_end = false;
  int cursor_count_at_end = 0;

  std::vector<TraceEvent> Named(std::string_view ev) const;
  std::vector<std::string> Scenes() const;  // names of the scenes entered, in order
};

// Runs the whole program headless with `command_line` and the program directory `dir`.
// `entry` replaces the program's entry procedure when given.
RunResult RunHeadless(const std::string& command_line, platform::HeadlessOptions options,
                      const std::string& dir = BinDir(), const std::function<void(platform::Runtime&)>& entry = {});

// The options of a headless display as the launcher builds it on this machine: the program's
// folder `dir` and the desktop's text rasteriser.
platform::HeadlessOptions Headless(platform::HeadlessOptions options = {}, const std::string& dir = BinDir());

// The text rasteriser of this machine's desktop backend.
std::shared_ptr<platform::TextRasteriser> DesktopText();

// The launcher's view of this machine in the tests: the program's folder is BinDir(), the text
// is DesktopText(), and there is no desktop.
Machine TestMachine();

// Scripted events from text in the --events format.
std::vector<platform::ScriptEvent> Script(const std::string& text);

// The show started as the program starts it (saver window shown, cursor hidden, sizes set),
// without the blank start, for calling transitions and scenes directly.
class Show {
 public:
  explicit Show(platform::HeadlessOptions options = {});
  ~Show();

  platform::HeadlessBackend backend;
  platform::Trace trace;
  platform::Runtime rt;
  ProgramState st;

  long long now() { return rt.NowMs(); }
  // Puts a picture into a buffer box as the scenes do.
  void Load(platform::PictureBox& box, const std::string& file_in_bin);
  // Runs `body`, which must end with the program's end (an EndSaver or the run's stop);
  // returns the status.
  template <class F>
  int ExpectEnd(F&& body) {
    try {
      body();
    } catch (const platform::ProgramEnd& e) {
      return e.status;
    }
    return -1;
  }
  std::vector<TraceEvent> Named(std::string_view ev) const;
  // Picture1's pixels as the screen shows them (its rectangle of the saver window).
  platform::Surface Picture1OnScreen() const;
};

// Where two surfaces first differ, pixel by pixel (not trusting the surface's own comparison):
// "" when alike, "sizes differ", or "first at (x, y)".
std::string FirstDifference(const platform::Surface& a, const platform::Surface& b);
// A surface filled with a pattern in which every pixel differs from its neighbours.
platform::Surface Pattern(int w, int h, unsigned seed = 1);
// A picture made from a pattern.
platform::Picture PatternPicture(int w, int h, unsigned seed = 1);

}  // namespace fjv::testing
