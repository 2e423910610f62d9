#pragma once
// Memory shared with a local X server through MIT-SHM: the one place that makes, attaches and
// lets go of segments. A segment is the user's alone (mode 0600) and is marked for removal as
// soon as the server has attached it, so that no end of the process, however hard, leaves it
// behind; the server sees it as long as it is attached there.
#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "pixels/PixelMemory.h"
#include "platform/machine/Pixels.h"

namespace fjv::platform::x11 {

class Connection;

// Whether the server takes shared memory from us at all.
bool ServerHasShm(Connection& x);

class Segment {
 public:
  // Null where the memory cannot be had or the server will not attach it (a remote server).
  static std::unique_ptr<Segment> Make(Connection& x, std::size_t bytes);
  ~Segment();
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  uint32_t id() const { return seg_; }  // the server's name for it
  void* memory() const { return memory_; }
  std::size_t bytes() const { return bytes_; }
  // The server is gone or going: our side alone remains to be let go.
  void Forget() { x_ = nullptr; }

 private:
  Segment(Connection& x, uint32_t seg, void* memory, std::size_t bytes)
      : x_(&x), seg_(seg), memory_(memory), bytes_(bytes) {}

  Connection* x_;
  uint32_t seg_;
  void* memory_;
  std::size_t bytes_;
};

// Surfaces' pixels in segments of their own, each as large as what the surface stores, so that
// presenting them is one request from memory the server reads directly.
class SharedPixels final : public pixels::PixelMemory, public std::enable_shared_from_this<SharedPixels> {
 public:
  // Null where the server cannot share memory with us.
  static std::shared_ptr<SharedPixels> Make(Connection& x);
  explicit SharedPixels(Connection& x) : x_(&x) {}

  std::shared_ptr<Color[]> Take(std::size_t count) override;

  struct Where {
    uint32_t seg;
    uint32_t offset;
  };
  // The segment that holds the pixels starting at `p`, if one of ours does.
  std::optional<Where> Find(const Color* p) const;
  // Before the connection goes: the server lets go of every segment; surfaces still holding
  // pixels keep them, in memory that is now ours alone.
  void Disconnect();

 private:
  Connection* x_;  // null once disconnected
  bool refused_ = false;
  // The segments surfaces hold now, by their first pixel; each is owned by its surfaces' pixels.
  std::map<const Color*, Segment*> segments_;
};

}  // namespace fjv::platform::x11
