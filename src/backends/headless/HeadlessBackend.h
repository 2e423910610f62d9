#pragma once
// The headless display: a simulated screen in memory and a virtual clock that starts at 0 and,
// whenever the program waits, jumps straight to the next timer deadline or scripted event.
// Runs need no window system, cost no real time for their holds and repeat exactly.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/Backend.h"
#include "platform/machine/InputQueue.h"
#include "platform/machine/Text.h"
#include "backends/headless/EventScript.h"

namespace fjv::platform {

struct HeadlessOptions {
  int screen_width = 1024;
  int screen_height = 768;
  std::vector<ScriptEvent> events;
  std::optional<long long> until;  // the run stops at this virtual time, status 0
  struct Snapshot {
    long long at = 0;
    std::string file;  // "" keeps the picture in memory (see captures())
  };
  std::vector<Snapshot> snapshots;
  std::string record_dir;  // "" = no recording
  int record_fps = 25;
  std::string program_dir;  // the program's folder, as whoever runs the display knows it
  // Draws the text; standard C++ has no rasteriser of its own, so the one who builds the
  // display hands it one (none: the text stays undrawn).
  std::shared_ptr<TextRasteriser> text;
  // Reads the pictures: the machine's reader when the one who builds the display has one,
  // else the portable reader of standard C++.
  const FileReader* files = nullptr;
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(HeadlessOptions options);

  std::string name() const override { return "headless"; }
  Size ScreenSize() const override { return screen_.size(); }
  FrameMetrics Frame(WindowStyle style) const override;
  long long NowMs() override { return now_; }
  std::optional<InputEvent> PollEvent() override;
  bool EventPending() override;
  void WaitUntil(std::optional<long long> deadline) override;
  WindowId OpenWindow(const WindowSpec& spec) override;
  void MoveWindow(WindowId id, const Rect& client) override;
  void CloseWindow(WindowId id) override;
  void Present(WindowId id, const Surface& client, const Rect& dirty) override;
  void SetCursorVisible(bool visible) override { cursor_visible_ = visible; }
  bool CanShowDialogs() const override { return true; }
  bool AcquireInstanceLock() override { return true; }  // every headless run is a display of its own
  std::string ProgramFolder() const override { return options_.program_dir; }
  std::string FindFile(const std::string& path) const override;
  const FileReader& Files() const override { return options_.files ? *options_.files : portable_files_; }
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;
  void Shutdown() override;

  // What the screen shows now.
  const Surface& screen() const { return screen_; }
  bool cursor_visible() const { return cursor_visible_; }
  int frames_recorded() const { return frames_recorded_; }
  // The snapshots asked for without a file, in time order.
  const std::vector<Surface>& captures() const { return captures_; }
  // Problems met while writing snapshots or frames (the run goes on; the launcher reports them):
  // the first few as said, and how many there were in all.
  const std::vector<std::string>& capture_errors() const { return capture_errors_; }
  int capture_failures() const { return capture_failures_; }

  static constexpr Color kDesktop = Rgb(0, 128, 128);

 private:
  struct Window {
    WindowSpec spec;
    Surface pixels;  // the client area as last presented
  };
  Rect OuterRect(const Window& w) const;
  void Compose(const Rect& area);
  void DrawFrame(const Window& w, const Rect& area);
  const Font* CaptionFont();
  void Expand(const ScriptEvent& e);
  std::optional<WindowId> WindowAt(int x, int y) const;
  std::optional<WindowId> ActiveWindow() const;
  std::optional<long long> NextScriptTime() const;
  void AdvanceTo(long long t);
  void CaptureBefore(long long t, bool inclusive);
  void WriteFrame(const std::string& file);

  HeadlessOptions options_;
  Surface screen_;
  long long now_ = 0;
  std::size_t next_script_ = 0;
  InputQueue queue_;
  std::map<WindowId, Window> windows_;
  std::vector<WindowId> stacking_;  // back to front
  WindowId next_id_ = 1;
  bool cursor_visible_ = true;
  std::size_t next_snapshot_ = 0;
  long long next_frame_ = 0;
  unsigned long long screen_version_ = 0;  // changes whenever the screen may have changed
  unsigned long long last_frame_version_ = 0;
  std::string last_frame_;
  int frames_recorded_ = 0;
  std::vector<std::string> capture_errors_;
  int capture_failures_ = 0;
  std::vector<Surface> captures_;
  PortableFileReader portable_files_;
  std::unique_ptr<Font> caption_font_;
  bool caption_font_tried_ = false;
};

}  // namespace fjv::platform
