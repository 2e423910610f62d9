#pragma once
// Pixels into an X window. On a local server with MIT-SHM a window's surface keeps its pixels
// in memory shared with the server (SharedPixels), and a changed rectangle shown as it is goes
// out as one request naming where it lies there: no copy of ours, the server reads it straight
// out of the surface. What must be made first (enlarged, scaled, or pixels of a surface in
// ordinary memory) is written into a staging segment, the parts one after another while the
// server reads the earlier ones; it grows with what is put between two waits for the server up
// to kMaxStagingBytes (larger parts go in bands): its size follows what is presented, never the
// screen. Elsewhere (a remote server, a server without MIT-SHM) the rectangles travel as
// put-image requests, split to the server's request size. Where a surface stores nothing, its
// fill colour is painted as a rectangle, from no pixels at all.
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/machine/Pixels.h"
#include "backends/x11/XShm.h"

namespace fjv::platform::x11 {

class Connection;

inline constexpr std::size_t kMaxStagingBytes = 2u << 20;

class Staging {
 public:
  // Without `shared_memory`, put-image requests even where the server has MIT-SHM (to compare).
  explicit Staging(Connection& x, bool shared_memory = true);
  ~Staging();
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  // Room for `pixels` words (at most kMaxStagingBytes / 4) to write before the next Send. Parts
  // put one after another lie side by side in the segment; only when it is full does the next
  // part wait for the server to have read the earlier ones.
  Color* Reserve(std::size_t pixels);
  // Puts the w x h words last reserved at (x, y) of `drawable`.
  void Send(xcb_drawable_t drawable, xcb_gcontext_t gc, int x, int y, int w, int h);
  bool shared() const { return segment_ != nullptr; }
  // Where a window's surfaces keep their pixels: shared with the server, where it can be.
  const std::shared_ptr<SharedPixels>& SurfaceMemory() const { return surface_memory_; }
  // Before the connection goes.
  void Disconnect();

 private:
  void Attach(std::size_t bytes);

  Connection& x_;
  bool shm_available_ = false;
  std::unique_ptr<Segment> segment_;
  std::shared_ptr<SharedPixels> surface_memory_;
  std::size_t used_ = 0;         // bytes of the segment put since the server last caught up
  std::size_t reserved_at_ = 0;  // where the part last reserved starts
  // A request after the last put from the segment: once answered, the segment is free again.
  std::optional<xcb_get_input_focus_cookie_t> in_use_;
  std::vector<Color> heap_;  // without shared memory: one put-image's worth
};

class Presenter {
 public:
  Presenter(Connection& x, Staging& staging, xcb_window_t window);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Puts `area` of `from`, `zoom` times larger, with its top-left corner at `at`.
  void Put(const Surface& from, const Rect& area, Point at, int zoom);
  // Puts the whole of `from` scaled smoothly into `to`.
  void PutScaled(const Surface& from, const Rect& to);
  // Puts the part of that scaled picture which the change `changed` of `from` reaches.
  void PutScaledPart(const Surface& from, const Rect& to, const Rect& changed);
  // Paints `area` of the window black.
  void Black(const Rect& area) { Paint(area, kBlack); }

 private:
  void Paint(const Rect& area, Color c);
  // Sends `part` of `from` (inside what it stores, zoom 1) straight out of its shared memory.
  bool PutShared(const Surface& from, const Rect& part, Point at);
  // Copies `a` of `from`, `z` times larger, into the staging area and sends it from there.
  void PutStaged(const Surface& from, const Rect& a, Point at, int z);

  Connection& x_;
  Staging& staging_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
  Color gc_colour_ = kBlack;
};

}  // namespace fjv::platform::x11
