#pragma once
// Pixels shared with the compositor: a wl_shm buffer in an anonymous memory file that is sealed
// against shrinking (the compositor maps it and must never find it cut short), and the
// buffers of one surface, each reused only once the compositor has released it.
#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/Pixels.h"

namespace fjv::platform::wayland {

class ShmBuffer {
 public:
  // Null, with `error` set, when the memory or the buffer cannot be had. XRGB, the layout of
  // our surfaces' pixels.
  static std::unique_ptr<ShmBuffer> Make(wl_shm* shm, Point size, std::string* error);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  wl_buffer* buffer() const { return buffer_; }
  Point size() const { return size_; }
  Color* row(int y) { return pixels_ + static_cast<std::size_t>(y) * size_.x; }
  // Between an attach and the compositor's release the compositor may read it at any time.
  bool busy() const { return busy_; }
  void MarkBusy() { busy_ = true; }

  // The parts that were changed in the surface's other buffers since this one was shown last,
  // in the surface's own pixels; a fresh buffer holds nothing yet (black).
  RectList stale;
  bool fresh = true;

 private:
  ShmBuffer(wl_buffer* buffer, Color* pixels, std::size_t bytes, Point size);
  static void Released(void* data, wl_buffer*);

  wl_buffer* buffer_;
  Color* pixels_;
  std::size_t bytes_;
  Point size_;
  bool busy_ = false;
};

// The buffers of one surface, all of one size: one that is free, or a new one while every buffer
// is still with the compositor (two at most, one shown and one drawn: a frame callback paces
// the commits, and the compositor has released the older by then; else null and the frame waits
// for the release).
class BufferRing {
 public:
  explicit BufferRing(wl_shm* shm) : shm_(shm) {}
  // A free buffer of `size`, whose `stale` parts (all, when `fresh`) must be brought up to date
  // before it is shown;
  // buffers of another size go. Null with `error` set when memory ran out; null alone when all
  // are busy.
  ShmBuffer* Free(Point size, std::string* error);
  // `changed` went into `shown`: the others are behind there.
  void Changed(const ShmBuffer* shown, const Rect& changed);
  // What the buffers hold no longer counts (they now stand for other pixels).
  void Forget();

 private:
  static constexpr std::size_t kMostBuffers = 2;
  wl_shm* shm_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
};

}  // namespace fjv::platform::wayland
