/*
 * Draws surfaces into a window by the cheapest way open to each rectangle. Presenter first tries
 * to have the server read an unenlarged part straight from the surface's shared memory; otherwise
 * it writes the pixels into Staging, which sends them from its segment or, without one, as
 * put-image requests. Each staged part is a Reserve, the writing, then a Send, in that order,
 * because Send uses the place and the pixels of the last Reserve. One Staging can serve several
 * presenters, since it is told the drawable at each Send.
 */
#include "backends/x11/XPresent.h"

#include <xcb/shm.h>

#include <algorithm>
#include <cstring>

#include "pixels/Resample.h"
#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {

Staging::Staging(Connection& x, bool shared_memory) : x_(x) {
  if (!shared_memory) return;
  shm_available_ = ServerHasShm(x);
  if (shm_available_) surface_memory_ = SharedPixels::Make(x);
}

Staging::~Staging() { Disconnect(); }

// Needs the connection object still alive, as dropping the segment sends a detach unless the
// connection is lost. A second call, such as the destructor's, finds nothing left to do.
void Staging::Disconnect() {
  if (surface_memory_) surface_memory_->Disconnect();
  if (segment_ && x_.lost()) segment_->Forget();
  segment_.reset();
  used_ = 0;
  in_use_.reset();
}

void Staging::Attach(std::size_t bytes) {
  segment_.reset();
  used_ = 0;
  in_use_.reset();
  segment_ = Segment::Make(x_, bytes);
  // One refusal is final: Reserve asks for no further segment and uses the heap.
  if (!segment_) shm_available_ = false;
}

Color* Staging::Reserve(std::size_t pixels) {
  const std::size_t bytes = pixels * sizeof(Color);
  const std::size_t have = segment_ ? segment_->bytes() : 0;
  // Too small for what is put between two waits for the server: twice as large, up to the most.
  if (shm_available_ && used_ + bytes > have && have < kMaxStagingBytes)
    Attach(std::min(std::max(have * 2, used_ + bytes), kMaxStagingBytes));
  if (segment_) {
    // Only a segment that could not grow is still too small here; a new one starts with used_ at
    // 0. The server handles our requests in order, so the answer to the one sent after the last
    // put shows that the segment has been read and can be filled from the start.
    if (used_ + bytes > segment_->bytes()) {
      // The server may still be reading the earlier parts out of the segment.
      if (in_use_) {
        Reply<xcb_get_input_focus_reply_t> r(xcb_get_input_focus_reply(x_.c(), *in_use_, nullptr));
        in_use_.reset();
      }
      used_ = 0;
    }
    reserved_at_ = used_;
    return reinterpret_cast<Color*>(static_cast<char*>(segment_->memory()) + used_);
  }
  if (heap_.size() < pixels) heap_.resize(pixels);
  return heap_.data();
}

void Staging::Send(xcb_drawable_t drawable, xcb_gcontext_t gc, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || x_.lost()) return;
  if (segment_) {
    xcb_shm_put_image(x_.c(), drawable, gc, static_cast<uint16_t>(w), static_cast<uint16_t>(h), 0, 0,
                      static_cast<uint16_t>(w), static_cast<uint16_t>(h), static_cast<int16_t>(x),
                      static_cast<int16_t>(y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, segment_->id(),
                      static_cast<uint32_t>(reserved_at_));
    // used_ moves on only here, so a Reserve that is never sent gives its room to the next one.
    used_ = reserved_at_ + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(Color);
    // The newest request alone is kept: its answer covers the earlier puts as well.
    if (in_use_) xcb_discard_reply(x_.c(), in_use_->sequence);
    in_use_ = xcb_get_input_focus(x_.c());
    return;
  }
  // As many whole rows a request as the server takes.
  const std::size_t row_bytes = static_cast<std::size_t>(w) * 4;
  // The 64 bytes leave room for the request's own header. With a limit of 65536 and rows of 4096
  // bytes, 65472 / 4096 gives 15 rows a request.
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
  // The values follow the order of the mask bits. The foreground must start as gc_colour_ does, or
  // Paint would skip a change it needs.
  const uint32_t values[] = {kBlack, 0};
  xcb_create_gc(x.c(), gc_, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
}

Presenter::~Presenter() {
  if (!x_.lost()) xcb_free_gc(x_.c(), gc_);
}

void Presenter::Put(const Surface& from, const Rect& area, Point at, int zoom) {
  const Rect a = area.intersected(from.bounds());
  if (a.empty()) return;
  const int z = std::max(1, zoom);
  // Measured from `area`, not from the clipped `a`, so clipping does not shift the picture: with
  // area.x = -10, at.x = 100 and z = 2, surface column 0 lands at 120.
  const auto place = [&](const Rect& r) {
    return Rect{at.x + (r.x - area.x) * z, at.y + (r.y - area.y) * z, r.w * z, r.h * z};
  };
  const Rect have = a.intersected(from.stored());
  if (!have.empty()) {
    const Rect to = place(have);
    if (z != 1 || !PutShared(from, have, {to.x, to.y})) PutStaged(from, have, {to.x, to.y}, z);
  }
  // The rest reads as the surface's fill colour.
  Rect rest[4];
  for (int i = 0, n = pixels::Subtract(a, have, rest); i < n; ++i) Paint(place(rest[i]), from.fill());
}

bool Presenter::PutShared(const Surface& from, const Rect& part, Point at) {
  const auto& memory = staging_.SurfaceMemory();
  const Rect s = from.stored();
  if (!memory || x_.lost()) return false;
  // Segments are found by their first pixel, so the lookup takes the first stored one, not the
  // first of `part`.
  const auto where = memory->Find(from.at(s.x, s.y));
  if (!where) return false;
  // The image is described as the whole stored rectangle, which gives the server the row length;
  // `part` is then counted from its corner. With s.x = 100 and part.x = 130, reading starts at
  // column 30.
  xcb_shm_put_image(x_.c(), window_, gc_, static_cast<uint16_t>(s.w), static_cast<uint16_t>(s.h),
                    static_cast<uint16_t>(part.x - s.x), static_cast<uint16_t>(part.y - s.y),
                    static_cast<uint16_t>(part.w), static_cast<uint16_t>(part.h), static_cast<int16_t>(at.x),
                    static_cast<int16_t>(at.y), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, where->seg, where->offset);
  return true;
}

void Presenter::PutStaged(const Surface& from, const Rect& a, Point at, int z) {
  const int w = a.w * z;
  // Bands of whole logical rows that fit the staging area.
  const std::size_t max_pixels = kMaxStagingBytes / sizeof(Color);
  // Each logical row takes w * z words. For 640 pixels at zoom 2 that is 1280 * 2 = 2560, and
  // 524288 / 2560 gives bands of 204 logical rows.
  const int band = std::max(1, static_cast<int>(max_pixels / (static_cast<std::size_t>(w) * z)));
  for (int top = a.y; top < a.bottom(); top += band) {
    const int rows = std::min(band, a.bottom() - top);
    Color* out = staging_.Reserve(static_cast<std::size_t>(w) * rows * z);
    for (int r = 0; r < rows; ++r) {
      Color* line = out + static_cast<std::size_t>(r) * z * w;
      std::memcpy(line, from.at(a.x, top + r), static_cast<std::size_t>(a.w) * sizeof(Color));
      // The row is widened in place, from right to left, so that no pixel is overwritten before it
      // is read: at zoom 3, pixel 1 fills words 3 to 5 while pixel 0 still waits in word 0.
      if (z == 1) continue;
      // Each pixel made a z x z block.
      for (int i = a.w - 1; i >= 0; --i) std::fill_n(line + static_cast<std::size_t>(i) * z, z, line[i]);
      for (int k = 1; k < z; ++k)
        std::memcpy(line + static_cast<std::size_t>(k) * w, line, static_cast<std::size_t>(w) * sizeof(Color));
    }
    staging_.Send(window_, gc_, at.x, at.y + (top - a.y) * z, w, rows * z);
  }
}

void Presenter::PutScaled(const Surface& from, const Rect& to) { PutScaledPart(from, to, from.bounds()); }

void Presenter::PutScaledPart(const Surface& from, const Rect& to, const Rect& changed) {
  if (to.empty() || from.empty() || changed.empty()) return;
  const Size size{to.w, to.h};
  // `part` is counted from the corner of the scaled picture, hence the to.x and to.y added at
  // Send. The resampler gets the full `size` with every band, so the scale stays that of the whole
  // picture.
  const Rect part = pixels::ResampledReach(from.size(), size, changed);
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

void Presenter::Paint(const Rect& area, Color c) {
  if (area.empty() || x_.lost()) return;
  // gc_colour_ mirrors the foreground held by the server, which saves a request when the colour
  // repeats. A change of foreground made elsewhere would have to update it too.
  if (c != gc_colour_) {
    // The server's pixels are our words (XConnection.h): the colour is its own pixel value.
    const uint32_t value = c;
    xcb_change_gc(x_.c(), gc_, XCB_GC_FOREGROUND, &value);
    gc_colour_ = c;
  }
  const xcb_rectangle_t r{static_cast<int16_t>(area.x), static_cast<int16_t>(area.y), static_cast<uint16_t>(area.w),
                          static_cast<uint16_t>(area.h)};
  xcb_poly_fill_rectangle(x_.c(), window_, gc_, 1, &r);
}

}  // namespace fjv::platform::x11
