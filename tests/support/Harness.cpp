/*
 * Gives the tests their scratch folders, headless runs and pixel checks. RunHeadless carries out a
 * whole run: Headless completes the options, the program runs against a backend and an in-memory
 * trace, and what they recorded is copied into the result. A Show instead keeps the backend,
 * trace, runtime and state alive together, so that a test can call single procedures and look at
 * the trace in between.
 */
#include "support/Harness.h"

#include <unistd.h>

#include <filesystem>

#include "platform/runtime/Arith.h"
#include "app/Launcher.h"
#include "app/ShowStart.h"

namespace fjv::testing {
namespace fs = std::filesystem;

std::string BinDir() { return FJV_BIN_DIR; }

std::string TempDir(const std::string& name) {
  static const fs::path root = [] {
    fs::path p = fs::temp_directory_path() / ("fjv-tests-" + std::to_string(::getpid()));
    fs::create_directories(p);
    // Static, so its destructor runs at normal process exit and removes the whole root. It takes
    // error codes because an exception leaving a destructor would end the process.
    static struct Cleanup {
      fs::path p;
      ~Cleanup() {
        std::error_code ec;
        fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(p, ec);
      }
    } cleanup{p};
    return p;
  }();
  static int counter = 0;
  // The process id in the root and this count keep folders apart: two calls with "lock" as the
  // first of a run give lock-1 and lock-2.
  const fs::path dir = root / (name + "-" + std::to_string(++counter));
  fs::create_directories(dir);
  return dir.string();
}

void CopyPictures(const std::string& dir) {
  for (int i = 1; i <= 5; ++i) {
    const std::string f = "01cs0" + std::to_string(i) + ".bmp";
    fs::copy_file(fs::path(BinDir()) / f, fs::path(dir) / f, fs::copy_options::overwrite_existing);
  }
}

std::vector<TraceEvent> RunResult::Named(std::string_view ev) const {
  std::vector<TraceEvent> out;
  for (const auto& e : events)
    if (e.ev == ev) out.push_back(e);
  return out;
}

std::vector<std::string> RunResult::Scenes() const {
  std::vector<std::string> out;
  for (const auto& e : Named("scene")) out.push_back(e.str("name"));
  return out;
}

// The folder is always replaced by `dir`, but a rasteriser or file reader the caller has set is
// kept.
platform::HeadlessOptions Headless(platform::HeadlessOptions options, const std::string& dir) {
  options.program_dir = dir;
  if (!options.text) options.text = DesktopText();
  if (!options.files) options.files = &MachineFiles();
  return options;
}

RunResult RunHeadless(const std::string& command_line, platform::HeadlessOptions options, const std::string& dir,
                      const std::function<void(platform::Runtime&)>& entry) {
  platform::HeadlessBackend backend(Headless(std::move(options), dir));
  platform::Trace trace;
  trace.KeepInMemory(true);
  RunResult r;
  r.status = RunProgram(backend, {command_line}, trace, entry).status;
  r.events = trace.events();
  r.captures = backend.captures();
  r.cursor_visible_at_end = backend.cursor_visible();
  // Each cursor event overwrites the last, so the final count remains, or 0 if there was none.
  for (const auto& e : r.events)
    if (e.ev == "cursor") r.cursor_count_at_end = static_cast<int>(e.num("count"));
  return r;
}

Machine TestMachine() {
  Machine m;
  m.program_folder = [] { return BinDir(); };
  m.files = &MachineFiles();
  m.text = [] { return DesktopText(); };
  m.desktop = [](const ResolvedLaunch&, std::string* error) -> std::unique_ptr<platform::Backend> {
    *error = "the tests have no desktop";
    return nullptr;
  };
  return m;
}

std::vector<platform::ScriptEvent> Script(const std::string& text) {
  auto parsed = platform::ParseEventScript(text);
  // A mistyped script throws, so the test fails instead of running without its events.
  if (!parsed.error.empty()) throw std::runtime_error(parsed.error);
  return parsed.events;
}

// The comma expression turns recording on before the runtime's constructor receives the trace, so
// events from construction onwards are kept. It relies on the trace being declared before the
// runtime in the class.
Show::Show(platform::HeadlessOptions options)
    : backend(Headless(std::move(options))), trace(), rt(backend, {"/S"}, (trace.KeepInMemory(true), trace)), st(rt) {
  StartShow(st, BlankStart::kNone);
}

Show::~Show() = default;

void Show::Load(platform::PictureBox& box, const std::string& file_in_bin) {
  box.SetPicture(rt.LoadPicture(BinDir() + "/" + file_in_bin));
}

std::vector<TraceEvent> Show::Named(std::string_view ev) const {
  std::vector<TraceEvent> out;
  for (const auto& e : trace.events())
    if (e.ev == ev) out.push_back(e);
  return out;
}

platform::Surface Show::Picture1OnScreen() const {
  const platform::Rect r = st.form1.Picture1.PixelRect();
  platform::Surface out(r.w, r.h);
  // Shifting the window by the box's own offset brings the box's corner to (0, 0): for a box at
  // (80, 60), window pixel (80, 60) lands there.
  out.Draw(st.form1.client(), {-r.x, -r.y});
  return out;
}

std::string FirstDifference(const platform::Surface& a, const platform::Surface& b) {
  // Unequal sizes must end it here, since the loops use a's bounds to read b.
  if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return "first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return "";
}

platform::Surface Pattern(int w, int h, unsigned seed) {
  platform::Surface s(w, h);
  unsigned x = seed * 2654435761u + 1;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // Unsigned arithmetic wraps, so a seed and size give the same pattern each time, and a test
      // can rebuild it to compare. With seed 0, x goes from 1 to 1015568748, and the first pixel
      // is 0x3C8859 | 0x010101 = 0x3D8959.
      x = x * 1664525u + 1013904223u;
      s.row(j)[i] = ((x >> 8) & 0xFFFFFF) | 0x010101;  // never black
    }
  return s;
}

platform::Picture PatternPicture(int w, int h, unsigned seed) { return platform::Picture(Pattern(w, h, seed)); }

}  // namespace fjv::testing
