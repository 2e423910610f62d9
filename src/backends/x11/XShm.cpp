#include "backends/x11/XShm.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {

bool ServerHasShm(Connection& x) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x.c(), &xcb_shm_id);
  if (!ext || !ext->present) return false;
  Reply<xcb_shm_query_version_reply_t> v(xcb_shm_query_version_reply(x.c(), xcb_shm_query_version(x.c()), nullptr));
  return v != nullptr;
}

std::unique_ptr<Segment> Segment::Make(Connection& x, std::size_t bytes) {
  if (bytes == 0 || x.lost()) return nullptr;
  const int id = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* memory = ::shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {  // NOLINT(performance-no-int-to-ptr): shmat's failure value
    ::shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  const uint32_t seg = xcb_generate_id(x.c());
  Reply<xcb_generic_error_t> refused(
      xcb_request_check(x.c(), xcb_shm_attach_checked(x.c(), seg, static_cast<uint32_t>(id), 0)));
  // Attached by the server (or refused: a remote one cannot): nobody else may find it now.
  ::shmctl(id, IPC_RMID, nullptr);
  if (refused || x.lost()) {
    ::shmdt(memory);
    return nullptr;
  }
  return std::unique_ptr<Segment>(new Segment(x, seg, memory, bytes));
}

Segment::~Segment() {
  // The detach follows every put from the segment that was sent before it.
  if (x_ && !x_->lost()) xcb_shm_detach(x_->c(), seg_);
  ::shmdt(memory_);
}

std::shared_ptr<SharedPixels> SharedPixels::Make(Connection& x) {
  if (!x.pixels_are_ours() || !ServerHasShm(x)) return nullptr;
  return std::make_shared<SharedPixels>(x);
}

std::shared_ptr<Color[]> SharedPixels::Take(std::size_t count) {
  if (!x_ || refused_ || count == 0) return nullptr;
  std::shared_ptr<Segment> segment = Segment::Make(*x_, count * sizeof(Color));
  if (!segment) {
    refused_ = true;  // no more attempts: surfaces keep ordinary memory
    return nullptr;
  }
  auto* p = static_cast<Color*>(segment->memory());
  segments_.emplace(p, segment.get());
  // The pixels own their segment: it goes when the last surface holding them lets go.
  return std::shared_ptr<Color[]>(p, [segment, registry = weak_from_this()](Color* q) mutable {
    if (auto r = registry.lock()) r->segments_.erase(q);
    segment.reset();
  });
}

std::optional<SharedPixels::Where> SharedPixels::Find(const Color* p) const {
  if (!x_) return std::nullopt;
  auto it = segments_.find(p);
  if (it == segments_.end()) return std::nullopt;
  return Where{it->second->id(), 0};
}

void SharedPixels::Disconnect() {
  if (!x_) return;
  for (auto& [p, s] : segments_) {
    if (!x_->lost()) xcb_shm_detach(x_->c(), s->id());
    s->Forget();
  }
  x_ = nullptr;
}

}  // namespace fjv::platform::x11
