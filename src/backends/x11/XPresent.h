#pragma once
// Pixels into an X window. On a local server with MIT-SHM the changed rectangles are copied
// (enlarged or scaled on the way, where the show is) into a segment shared with the server and
// put from there: one request, and the server copies straight out of our memory. The form's
// surface is not itself in the segment, so the segment is a staging area of its own: the parts
// lie in it one after another, the server read from it while the next are written, and it
// grows with what is put between two waits for the server up to kMaxStagingBytes (larger parts
// go in bands): its size follows what is presented, never the screen. Elsewhere (a remote server, a server without
// MIT-SHM) the rectangles travel as put-image requests, split to the server's request size.
// The segment is the user's alone (mode 0600) and is marked for removal as soon as the server
// has attached it, so that no end of the process, however hard, leaves it behind.
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/machine/Pixels.h"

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
  bool shared() const { return seg_ != 0; }

 private:
  bool Attach(std::size_t bytes);
  void Detach();

  Connection& x_;
  bool shm_available_ = false;
  uint32_t seg_ = 0;        // the server's name for the segment, 0 without one
  void* memory_ = nullptr;  // the segment, attached here
  std::size_t bytes_ = 0;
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
  void Black(const Rect& area);

 private:
  Connection& x_;
  Staging& staging_;
  xcb_window_t window_;
  xcb_gcontext_t gc_;
};

}  // namespace fjv::platform::x11
