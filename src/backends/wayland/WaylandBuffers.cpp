/*
 * Makes pixel buffers in memory shared with the compositor and hands them out for reuse.
 * BufferRing::Free passes over a buffer marked busy until the compositor's release event clears
 * the mark through Released. Changed and Forget record what each buffer lacks, so that a reused
 * one can be brought up to date in parts.
 */
#include "backends/wayland/WaylandBuffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fjv::platform::wayland {
namespace {

// The caller owns the descriptor and must close it; on -1 the error is set and nothing stays open.
int SealedMemory(std::size_t bytes, std::string* error) {
  const int fd = ::memfd_create("fjordvue", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    *error = std::string("no shared memory for the compositor: ") + std::strerror(errno);
    return -1;
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    *error = std::string("no shared memory for the compositor: ") + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  // The size is fixed for good; a file system without seals still serves.
  (void)::fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  return fd;
}

}  // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::Make(wl_shm* shm, Point size, std::string* error) {
  const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
  const std::size_t bytes = stride * static_cast<std::size_t>(size.y);
  // The pool and buffer calls take int32_t sizes, hence the upper limit. 1920 x 1080 gives a
  // stride of 7680 and 8294400 bytes, well within it.
  if (size.x <= 0 || size.y <= 0 || bytes > 0x7fffffff) {
    *error = "a window of " + std::to_string(size.x) + "x" + std::to_string(size.y) + " pixels";
    return nullptr;
  }
  const int fd = SealedMemory(bytes, error);
  if (fd < 0) return nullptr;
  void* map = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    *error = std::string("cannot map the compositor's memory: ") + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(bytes));
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, size.x, size.y, static_cast<int32_t>(stride),
                                                WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the pool's memory alive and the mapping does not need the descriptor, so both
  // can go now.
  wl_shm_pool_destroy(pool);
  ::close(fd);
  std::unique_ptr<ShmBuffer> made(new ShmBuffer(buffer, static_cast<Color*>(map), bytes, size));
  // Opaque black, the unused byte set as every pixel copied in will have it.
  std::fill_n(made->pixels_, bytes / 4, 0xFF000000u);
  static const wl_buffer_listener listener{.release = &ShmBuffer::Released};
  // The listener keeps this object's address. The object lives on the heap, so the address holds
  // when the ring's vector grows.
  wl_buffer_add_listener(buffer, &listener, made.get());
  return made;
}

ShmBuffer::ShmBuffer(wl_buffer* buffer, Color* pixels, std::size_t bytes, Point size)
    : buffer_(buffer), pixels_(pixels), bytes_(bytes), size_(size) {}

ShmBuffer::~ShmBuffer() {
  wl_buffer_destroy(buffer_);
  ::munmap(pixels_, bytes_);
}

void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

ShmBuffer* BufferRing::Free(Point size, std::string* error) {
  // A busy buffer of the old size stays, as the compositor may still read it, and counts towards
  // the limit. With two such after a resize the result is null and error is untouched; once one is
  // released, the next call drops it and makes a new one.
  std::erase_if(buffers_, [&](const auto& b) { return !(b->size() == size) && !b->busy(); });
  for (auto& b : buffers_)
    if (!b->busy() && b->size() == size) return b.get();
  if (buffers_.size() >= kMostBuffers) return nullptr;
  auto made = ShmBuffer::Make(shm_, size, error);
  if (!made) return nullptr;
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

void BufferRing::Changed(const ShmBuffer* shown, const Rect& changed) {
  for (auto& b : buffers_)
    if (b.get() != shown) b->stale.Add(changed);
}

void BufferRing::Forget() {
  // A fresh buffer is redrawn whole, so its list of parts is dropped. The busy mark stays, since
  // the compositor may still be reading.
  for (auto& b : buffers_) {
    b->fresh = true;
    b->stale.Clear();
  }
}

}  // namespace fjv::platform::wayland
