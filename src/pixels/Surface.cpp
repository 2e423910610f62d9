#include "pixels/Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace fjv::pixels {

std::shared_ptr<Color[]> Surface::Take(const Rect& r) const {
  const std::size_t count = static_cast<std::size_t>(r.w) * r.h;
  if (memory_)
    if (auto p = memory_->Take(count)) return p;
  // Not make_shared<Color[]>: the browser build's C++ library has no array form of it yet.
  return std::shared_ptr<Color[]>(new Color[count]);
}

Surface::Surface(int width, int height, Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), fill_(fill), stored_(bounds()), pixels_(Take(stored_)) {
  std::fill_n(pixels_.get(), static_cast<std::size_t>(stored_.w) * stored_.h, fill);
}

Surface Surface::Blank(int width, int height, Color fill, std::shared_ptr<PixelMemory> memory) {
  Surface s;
  s.memory_ = std::move(memory);
  s.grows_ = true;
  s.width_ = std::max(width, 0);
  s.height_ = std::max(height, 0);
  s.fill_ = fill;
  return s;
}

Color* Surface::at(int x, int y) {
  Wrote(bounds());
  return Own(x, y);
}

Color* Surface::Own(int x, int y) {
  // A writer gets pixels of its own, whoever else looked at them.
  if (pixels_.use_count() > 1) {
    auto own = Take(stored_);
    std::copy_n(pixels_.get(), static_cast<std::size_t>(stored_.w) * stored_.h, own.get());
    pixels_ = std::move(own);
  }
  return pixels_.get() + static_cast<std::size_t>(y - stored_.y) * stored_.w + (x - stored_.x);
}

Surface Surface::Whole() const {
  if (stored_ == bounds()) return *this;
  Surface whole(width_, height_, fill_);
  whole.Draw(*this, {0, 0});
  return whole;
}

void Surface::Reserve(const Rect& area, const Rect& overwritten) {
  const Rect a = area.intersected(bounds());
  if (a.empty()) return;
  const Rect next = stored_.united(a);
  if (next == stored_) return;
  auto grown = Take(next);
  // What was not stored reads as the fill colour, but for what the caller writes next.
  Rect fresh[4];
  for (int i = 0, n = Subtract(next, stored_, fresh); i < n; ++i) {
    Rect blank[4];
    for (int j = 0, m = Subtract(fresh[i], overwritten, blank); j < m; ++j)
      for (int y = blank[j].y; y < blank[j].bottom(); ++y)
        std::fill_n(grown.get() + static_cast<std::size_t>(y - next.y) * next.w + (blank[j].x - next.x), blank[j].w,
                    fill_);
  }
  const Surface& self = *this;
  for (int y = stored_.y; y < stored_.bottom(); ++y)
    std::memcpy(grown.get() + static_cast<std::size_t>(y - next.y) * next.w + (stored_.x - next.x),
                self.at(stored_.x, y), static_cast<std::size_t>(stored_.w) * sizeof(Color));
  pixels_ = std::move(grown);
  stored_ = next;
}

void Surface::set_pixel(int x, int y, Color c) {
  if (!bounds().contains(x, y)) return;
  if (!stored_.contains(x, y)) {
    if (c == fill_) return;
    Reserve({x, y, 1, 1}, {x, y, 1, 1});
  }
  Wrote({x, y, 1, 1});
  *Own(x, y) = c;
}

void Surface::Wrote(const Rect& area) {
  if (history_.log) history_.log->written = history_.log->written.united(area);
  const Mirror& m = history_.mirror;
  if (!m.region.empty() && !m.region.translated(m.offset.x, m.offset.y).intersected(area).empty()) history_.mirror = {};
}

void Surface::Fill(const Rect& area, Color c) {
  const Rect r = area.intersected(bounds());
  if (r.empty()) return;
  // Filling all that is stored with what the rest reads as, or the whole surface, leaves
  // nothing worth keeping: the box that showed a picture hands it back to the background.
  if (grows_ && (r == bounds() || (c == fill_ && r.intersected(stored_) == stored_))) {
    Wrote(r);
    fill_ = c;
    stored_ = {};
    pixels_.reset();
    return;
  }
  // What is not stored already reads as the fill colour.
  if (c != fill_) Reserve(r, r);
  Wrote(r);
  const Rect s = r.intersected(stored_);
  for (int y = s.y; y < s.bottom(); ++y) std::fill_n(Own(s.x, y), s.w, c);
}

void Surface::Draw(const Surface& src, Point at, const Rect& clip) {
  const Rect r = src.bounds().translated(at.x, at.y).intersected(bounds()).intersected(clip);
  if (!r.empty()) Copy(src, r.translated(-at.x, -at.y), {r.x, r.y});
}

Surface::Written Surface::Copy(const Surface& src, const Rect& from, Point to, const Rect& room) {
  const Point offset{to.x - from.x, to.y - from.y};
  Written out;
  const auto add = [&out](const Rect& r) {
    if (!r.empty()) out.parts[out.count++] = r;
  };
  const Mirror last = history_.mirror;
  const std::shared_ptr<SourceLog> log = last.source.lock();
  if (&src != this && log && log == src.history_.log && log->copies == last.copy && last.offset == offset) {
    // What the last copy left out, then what the source has written since on what it brought.
    Rect fresh[4];
    for (int i = 0, n = Subtract(from, last.region, fresh); i < n; ++i) add(CopyPart(src, fresh[i], offset, room));
    add(CopyPart(src, from.intersected(last.region).intersected(log->written), offset, room));
  } else {
    add(CopyPart(src, from, offset, room));
  }
  if (&src != this) {
    if (!src.history_.log) src.history_.log = std::make_shared<SourceLog>();
    SourceLog& l = *src.history_.log;
    ++l.copies;
    l.written = {};
    const Rect region = from.intersected(src.bounds()).intersected(bounds().translated(-offset.x, -offset.y));
    history_.mirror = {src.history_.log, l.copies, offset, region};
  }
  return out;
}

Rect Surface::CopyPart(const Surface& src, const Rect& from, Point offset, const Rect& room) {
  if (from.empty()) return {};
  const int dx = offset.x, dy = offset.y;
  const Rect have = from.intersected(src.stored_);
  if (!have.empty()) {
    const Rect dst = have.translated(dx, dy);
    if (room.empty() && grows_ && stored_.empty() && &src != this && have == src.stored_ &&
        (!memory_ || memory_ == src.memory_)) {
      // All the source holds, onto a surface that holds nothing yet: the same pixels serve both
      // (unless this one's must lie in a place of their own).
      pixels_ = src.pixels_;
      stored_ = dst;
    } else {
      // What the copy writes needs no fill first, unless the copy reads from the same pixels.
      Reserve(room.united(dst), &src == this ? Rect{} : dst);
      const std::size_t bytes = static_cast<std::size_t>(have.w) * sizeof(Color);
      // Rows are moved with memmove, so overlap along a row is safe; across rows, copying a
      // block downwards on the same surface must start from its bottom row.
      const bool upwards = &src == this && dy > 0;
      for (int i = 0; i < have.h; ++i) {
        const int j = upwards ? have.h - 1 - i : i;
        Color* out = Own(dst.x, dst.y + j);
        std::memmove(out, src.at(have.x, have.y + j), bytes);
      }
    }
  }
  const Rect written = from.translated(dx, dy);
  Wrote(written);
  Rect rest[4];
  const Color outside = src.fill_;
  for (int i = 0, n = Subtract(from, have, rest); i < n; ++i) Fill(rest[i].translated(dx, dy), outside);
  return written;
}

void Surface::Resize(int width, int height, Color fill) {
  if (width == width_ && height == height_) return;
  Surface next = grows_ ? Blank(width, height, fill, memory_) : Surface(width, height, fill);
  next.Copy(*this, bounds().intersected(next.bounds()), {0, 0});
  *this = std::move(next);
}

bool operator==(const Surface& a, const Surface& b) {
  if (a.width_ != b.width_ || a.height_ != b.height_) return false;
  if (a.stored_ == a.bounds() && b.stored_ == b.bounds())
    return a.empty() || a.pixels_ == b.pixels_ ||
           std::equal(a.pixels_.get(), a.pixels_.get() + static_cast<std::size_t>(a.width_) * a.height_,
                      b.pixels_.get());
  for (int y = 0; y < a.height_; ++y)
    for (int x = 0; x < a.width_; ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

}  // namespace fjv::pixels
