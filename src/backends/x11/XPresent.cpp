#include "backends/x11/XPresent.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstring>

#include "backends/x11/XConnection.h"
#include "pixels/Resample.h"

namespace fjv::platform::x11 {

Staging::Staging(Connection& x, bool shared_memory) : x_(x) {
  if (!shared_memory) return;
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x.c(), &xcb_shm_id);
  if (!ext || !ext->present) return;
  Reply<xcb_shm_query_version_reply_t> v(xcb_shm_query_version_reply(x.c(), xcb_shm_query_version(x.c()), nullptr));
  shm_available_ = v != nullptr;
}

Staging::~Staging() { Detach(); }

bool Staging::Attach(std::size_t bytes) {
  Detach();
  const int id = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* memory = ::shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {  // NOLINT(performance-no-int-to-ptr): shmat's failure value
    ::shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  const uint32_t seg = xcb_generate_id(x_.c());
  Reply<xcb_generic_error_t> refused(
      xcb_request_check(x_.c(), xcb_shm_attach_checked(x_.c(), seg, static_cast<uint32_t>(id), 0)));
  // Attached by the server (or refused: a remote one cannot): nobody else may find it now.
  ::shmctl(id, IPC_RMID, nullptr);
  if (refused || x_.lost()) {
    ::shmdt(memory);
    shm_available_ = false;
    return false;
  }
  seg_ = seg;
  memory_ = memory;
  bytes_ = bytes;
  return true;
}

void Staging::Detach() {
  if (!seg_) return;
  if (!x_.lost()) {
    xcb_shm_detach(x_.c(), seg_);
    x_.Sync();
  }
  ::shmdt(memory_);
  seg_ = 0;
  memory_ = nullptr;
  bytes_ = 0;
  used_ = 0;
  in_use_.reset();
}

Color* Staging::Reserve(std::size_t pixels) {
  const std::size_t bytes = pixels * sizeof(Color);
  // Too small for what is put between two waits for the server: twice as large, up to the most.
  if (shm_available_ && used_ + bytes > bytes_ && bytes_ < kMaxStagingBytes)
    Attach(std::min(std::max(bytes_ * 2, used_ + bytes), kMaxStagingBytes));
  if (seg_) {
    if (used_ + bytes > bytes_) {
      // The server may still be reading the earlier parts out of the segment.
      if (in_use_) {
        Reply<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(x_.c(), *in_use_, nullptr));
        in_use_.reset();
      }
      used_ = 0;
    }
    reserved_at_ = used_;
    return reinterpret_cast<Color*>(static_cast<char*>(memory_) + used_);
  }
  if (heap_.size() < pixels) heap_.resize(pixels);
  return heap_.data();
}

void Staging::Send(xcb_drawable_t drawable, xcb_gcontext_t gc, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || x_.lost()) return;
  if (seg_) {
    xcb_shm_put_image(x_.c(), drawable, gc, static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, 0,
                      static_cast<uint16_t>(w), static_cast<uint16_t>(h), static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, seg_,
                      static_cast<uint32_t>(reserved_at_));
    used_ = reserved_at_ + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(Color);
    if (in_use_) xcb_discard_reply(x_.c(), in_use_->sequence);
    in_use_ = xcb_get_input_focus(x_.c());
    return;
  }
  // As many whole rows a request as the server takes.
  const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
  const std::size_t room = x_.max_request_bytes() > 64 ? x_.max_request_bytes() - 64 : row_bytes;
  const int rows = std::max<int>(1, static_cast<int>(room / row_bytes));
  const auto* data = reinterpret_cast<const uint8_t*>(heap_.data());
  for (int top = 0; top < h; top += rows) {
    const int n = std::min(rows, h - top);
    xcb_put_image(x_.c(), XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, static_cast<uint16_t>(w), static_cast<uint16_t>(n),
                  static_cast<int16_t>(x), static_cast<int16_t>(y + top), 0, 24,
                  static_cast<uint32_t>(row_bytes * static_cast<std::size_t>(n)), data + row_bytes * top);
  }
}

Presenter::Presenter(Connection& x, Staging& staging, xcb_window_t window)
    : x_(x), staging_(staging), window_(window), gc_(xcb_generate_id(x.c())) {
  const uint32_t values[] = {x.screen().black_pixel, 0};
  xcb_create_gc(x.c(), gc_, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
}

Presenter::~Presenter() {
  if (!x_.lost()) xcb_free_gc(x_.c(), gc_);
}

void Presenter::Put(const Surface& from, const Rect& area, Point at, int zoom) {
  const Rect a = area.intersected(from.bounds());
  if (a.empty()) return;
  const int z = std::max(1, zoom);
  const int w = a.w * z;
  // Bands of whole logical rows that fit the staging area.
  const std::size_t max_pixels = kMaxStagingBytes / sizeof(Color);
  const int band = std::max(1, static_cast<int>(max_pixels / (static_cast<std::size_t>(w) * z)));
  for (int top = a.y; top < a.bottom(); top += band) {
    const int rows = std::min(band, a.bottom() - top);
    Color* out = staging_.Reserve(static_cast<std::size_t>(w) * rows * z);
    for (int r = 0; r < rows; ++r) {
      Color* line = out + static_cast<std::size_t>(r) * z * w;
      // The row's pixels, stored or the surface's fill, then each made a z x z block.
      pixels::ReadRow(from, top + r, a.x, a.w, line);
      if (z == 1) continue;
      for (int i = a.w - 1; i >= 0; --i) std::fill_n(line + static_cast<std::size_t>(i) * z, z, line[i]);
      for (int k = 1; k < z; ++k) std::memcpy(line + static_cast<std::size_t>(k) * w, line, static_cast<std::size_t>(w) * sizeof(Color));
    }
    staging_.Send(window_, gc_, at.x + (a.x - area.x) * z, at.y + (top - area.y) * z, w, rows * z);
  }
}

void Presenter::PutScaled(const Surface& from, const Rect& to) { PutScaledPart(from, to, from.bounds()); }

void Presenter::PutScaledPart(const Surface& from, const Rect& to, const Rect& changed) {
  if (to.empty() || from.empty() || changed.empty()) return;
  const Point size{to.w, to.h};
  const Rect part = pixels::ResampledReach({from.width(), from.height()}, size, changed);
  if (part.empty()) return;
  const std::size_t max_pixels = kMaxStagingBytes / sizeof(Color);
  const int band = std::max(1, static_cast<int>(max_pixels / static_cast<std::size_t>(part.w)));
  for (int top = part.y; top < part.bottom(); top += band) {
    const int rows = std::min(band, part.bottom() - top);
    Color* out = staging_.Reserve(static_cast<std::size_t>(part.w) * rows);
    pixels::ResampleArea(from, size, {part.x, top, part.w, rows}, out);
    staging_.Send(window_, gc_, to.x + part.x, to.y + top, part.w, rows);
  }
}

void Presenter::Black(const Rect& area) {
  if (area.empty() || x_.lost()) return;
  const xcb_rectangle_t r{static_cast<int16_t>(area.x), static_cast<int16_t>(area.y), static_cast<uint16_t>(area.w),
                          static_cast<uint16_t>(area.h)};
  xcb_poly_fill_rectangle(x_.c(), window_, gc_, 1, &r);
}

}  // namespace fjv::platform::x11
