#include "backends/sdl/SdlWindow.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "backends/sdl/SdlHostWindow.h"
#include "backends/sdl/SdlMonitors.h"
#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {
namespace {

// A view of the stored part of one of our surfaces as an SDL surface (no copy); free with
// SDL_FreeSurface.
SDL_Surface* View(const Surface& s) {
  const Rect kept = s.stored();
  if (kept.empty()) return nullptr;
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(s.at(kept.x, kept.y)), kept.w, kept.h, 32,
                                            s.stride() * 4, SDL_PIXELFORMAT_RGB888);
}

constexpr Uint32 kOpaque = 0xFF000000u;

}  // namespace

bool PlacesWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !driver || std::strcmp(driver, "wayland") != 0;
}

SdlWindow::SdlWindow(const WindowSpec& spec, int zoom, Rect screen, unsigned long host_window)
    : style_(spec.style), zoom_(std::max(1, zoom)), hosted_(host_window != 0 && spec.style == WindowStyle::Saver),
      screen_(screen), frame_size_{spec.client.w, spec.client.h} {
  if (hosted_) {
    // Neither title nor icon: the window, its cursor and its input are the host's.
    pane_ = HostPane::Open(host_window);
    if (!pane_) return;
    window_ = SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(pane_->window())));
    if (!window_) return;
    WatchHostWindow(window_);
    pane_->Watch(window_);
    Refresh();
    return;
  }
  Uint32 flags = 0;
  int x = 0, y = 0;
  int w = std::max(1, spec.client.w * zoom_), h = std::max(1, spec.client.h * zoom_);
  if (style_ == WindowStyle::Saver) {
    // A plain borderless window over the whole monitor, kept above the others, rather than the
    // desktop full-screen mode: leaving that mode waits for the window manager to answer, and
    // the show must be gone at once when the user comes back.
    flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    x = screen_.x;
    y = screen_.y;
    w = std::max(1, screen_.w);
    h = std::max(1, screen_.h);
    // A Wayland client cannot place its windows: there the compositor's full screen is the
    // only way to cover a monitor.
    if (!PlacesWindows()) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      x = y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(0));
    }
  } else {
    x = screen_.x + spec.client.x * zoom_;
    y = screen_.y + spec.client.y * zoom_;
  }
  window_ = SDL_CreateWindow(spec.title.c_str(), x, y, w, h, flags);
  if (!window_) return;
  if (style_ == WindowStyle::Saver && PlacesWindows()) {
    // A window manager may have placed it elsewhere or given the focus to another window.
    SDL_SetWindowPosition(window_, x, y);
    SDL_RaiseWindow(window_);
    // The usual X display takes the frame straight from the form's surface.
    if (zoom_ == 1) direct_ = XPresenter::For(window_);
    if (direct_) BlackBackground(window_);
  }
  if (spec.icon && !spec.icon->empty()) {
    if (SDL_Surface* icon = View(*spec.icon)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  Refresh();
}

SdlWindow::~SdlWindow() {
  direct_.reset();
  // Destroying a window waits for the server's answer: on a lost connection it goes with the
  // process.
  if (!window_ || XConnectionLost()) return;
  ForgetXWindow(window_);
  if (hosted_) ReleaseHostWindow(window_);
  else SDL_DestroyWindow(window_);
}

void SdlWindow::HostEvent(const SDL_Event& e) {
  if (pane_) pane_->Follow(e);
}

void SdlWindow::Move(const Rect& client) {
  if (style_ == WindowStyle::Saver) return;  // it covers the screen whatever the program asks
  SDL_SetWindowPosition(window_, screen_.x + client.x * zoom_, screen_.y + client.y * zoom_);
  SDL_SetWindowSize(window_, std::max(1, client.w * zoom_), std::max(1, client.h * zoom_));
}

void SdlWindow::StayAbove(const SdlWindow& owner) {
  if (!window_ || !owner.window_) return;
  SDL_SetWindowModalFor(window_, owner.window_);
  // The saver window is kept above the others; its box must be above it.
  SDL_SetWindowAlwaysOnTop(window_, SDL_TRUE);
  SDL_RaiseWindow(window_);
}

SDL_Surface* SdlWindow::Target() { return window_ ? SDL_GetWindowSurface(window_) : nullptr; }

FramePlacement SdlWindow::Place(Point window) const {
  return PlaceFrame(window, FrameSize(), zoom_, hosted_);
}

Point SdlWindow::ToClient(int x, int y) const {
  return WindowToFrame({x, y}, Place(WindowSize()), FrameSize(), zoom_);
}

Point SdlWindow::WindowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

bool SdlWindow::Direct() const { return direct_ && !Place(WindowSize()).scaled; }

void SdlWindow::Present(const Surface& client, std::span<const Rect> dirty) {
  if (Direct()) {
    if (&client != shown_ || FrameSize() != Point{client.width(), client.height()}) {
      shown_ = &client;
      Refresh();
      return;
    }
    const Rect frame = Place(WindowSize()).area;
    for (const Rect& r : dirty) {
      const Rect d = r.intersected(client.bounds());
      if (!d.empty()) direct_->Put(client, d, {frame.x + d.x, frame.y + d.y});
    }
    direct_->Flush();
    return;
  }
  SDL_Surface* target = Target();
  if (!target) return;
  if (&client != shown_ || target != last_target_ || FrameSize() != Point{client.width(), client.height()}) {
    shown_ = &client;
    Refresh();
    return;
  }
  // A scaled-down frame is filtered as a whole, so that no seam shows where a change ends.
  if (Place({target->w, target->h}).scaled) {
    const SDL_Rect shown = Blit(target, client, client.bounds());
    if (shown.w > 0 && shown.h > 0) SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
    return;
  }
  std::vector<SDL_Rect> sent;
  sent.reserve(dirty.size());
  for (const Rect& r : dirty) {
    const Rect d = r.intersected(client.bounds());
    if (d.empty()) continue;
    const SDL_Rect shown = Blit(target, client, d);
    if (shown.w > 0 && shown.h > 0) sent.push_back(shown);
  }
  if (!sent.empty()) SDL_UpdateWindowSurfaceRects(window_, sent.data(), static_cast<int>(sent.size()));
}

void SdlWindow::Refresh() {
  if (Direct()) {
    // Black around the frame, then the frame: one picture to the eye, as SDL's way gives.
    const Point size = WindowSize();
    const Rect frame = Place(size).area;
    const Rect f = shown_ ? frame.intersected({0, 0, size.x, size.y}) : Rect{};
    direct_->Black({0, 0, size.x, f.y});
    direct_->Black({0, f.bottom(), size.x, size.y - f.bottom()});
    direct_->Black({0, f.y, f.x, f.h});
    direct_->Black({f.right(), f.y, size.x - f.right(), f.h});
    if (shown_) direct_->Put(*shown_, shown_->bounds(), {frame.x, frame.y});
    direct_->Flush();
    return;
  }
  SDL_Surface* target = Target();
  last_target_ = target;
  if (!target) return;
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (shown_) Blit(target, *shown_, shown_->bounds());
  SDL_UpdateWindowSurface(window_);
}

SDL_Rect SdlWindow::BlitScaled(SDL_Surface* target, const Surface& from, const Rect& to) {
  const Rect dev = to.intersected({0, 0, target->w, target->h});
  if (dev.empty() || from.empty()) return {0, 0, 0, 0};
  // Filtering wants the whole frame in memory; only a scaled frame pays for it.
  const Surface whole = from.Whole();
  SDL_Surface* src = View(whole);
  if (!src) return {0, 0, 0, 0};
  SDL_Rect dst{to.x, to.y, to.w, to.h};
  // Linear filtering keeps the small picture readable; it needs both sides in one format.
  if (target->format->format != src->format->format || SDL_SoftStretchLinear(src, nullptr, target, &dst) != 0)
    SDL_BlitScaled(src, nullptr, target, &dst);
  SDL_FreeSurface(src);
  return {dev.x, dev.y, dev.w, dev.h};
}

SDL_Rect SdlWindow::Blit(SDL_Surface* target, const Surface& from, const Rect& area) {
  const FramePlacement placed = Place({target->w, target->h});
  if (placed.scaled) return BlitScaled(target, from, placed.area);
  const int z = zoom_;
  const Point o{placed.area.x, placed.area.y};
  const Rect dev =
      Rect{o.x + area.x * z, o.y + area.y * z, area.w * z, area.h * z}.intersected({0, 0, target->w, target->h});
  if (dev.empty() || from.empty()) return {0, 0, 0, 0};
  // What the surface does not store is its fill colour.
  Rect rest[4];
  const Rect kept = area.intersected(from.stored());
  for (int i = 0, n = Subtract(area, kept, rest); i < n; ++i) {
    const Rect& r = rest[i];
    SDL_Rect to{o.x + r.x * z, o.y + r.y * z, r.w * z, r.h * z};
    const Color c = from.fill();
    SDL_FillRect(target, &to, SDL_MapRGB(target->format, Red(c), Green(c), Blue(c)));
  }
  BlitStored(target, from, kept, o);
  return {dev.x, dev.y, dev.w, dev.h};
}

void SdlWindow::BlitStored(SDL_Surface* target, const Surface& from, const Rect& area, Point o) {
  const int z = zoom_;
  const Rect dev =
      Rect{o.x + area.x * z, o.y + area.y * z, area.w * z, area.h * z}.intersected({0, 0, target->w, target->h});
  if (dev.empty()) return;
  const Uint32 format = target->format->format;
  if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    auto* base = static_cast<Uint8*>(target->pixels);
    // Our pixels are the display's xRGB words as they are: whole rows move at once. With an
    // alpha channel, each word is made opaque.
    const bool same_words = format == SDL_PIXELFORMAT_RGB888;
    const Uint32* previous = nullptr;
    for (int dy = dev.y; dy < dev.bottom(); ++dy) {
      auto* out = reinterpret_cast<Uint32*>(base + static_cast<std::ptrdiff_t>(dy) * target->pitch);
      if (previous && (dy - o.y) % z != 0) {
        // The rows of one enlarged row are alike.
        std::memcpy(out + dev.x, previous + dev.x, static_cast<std::size_t>(dev.w) * 4);
      } else if (z == 1 && same_words) {
        std::memcpy(out + dev.x, from.at(dev.x - o.x, dy - o.y), static_cast<std::size_t>(dev.w) * 4);
      } else {
        // Whole-factor nearest-neighbour enlargement: every logical pixel becomes a z x z block.
        const Color* in = from.at((dev.x - o.x) / z, (dy - o.y) / z);
        int lx = 0, rep = (dev.x - o.x) % z;
        for (int dx = dev.x; dx < dev.right(); ++dx) {
          out[dx] = in[lx] | kOpaque;
          if (++rep == z) {
            rep = 0;
            ++lx;
          }
        }
      }
      previous = out;
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  } else if (SDL_Surface* src = View(from)) {
    const Rect kept = from.stored();
    SDL_Rect from_rect{area.x - kept.x, area.y - kept.y, area.w, area.h};
    SDL_Rect to{o.x + area.x * z, o.y + area.y * z, area.w * z, area.h * z};
    if (z == 1) SDL_BlitSurface(src, &from_rect, target, &to);
    else SDL_BlitScaled(src, &from_rect, target, &to);
    SDL_FreeSurface(src);
  }
}

}  // namespace fjv::platform::sdl
