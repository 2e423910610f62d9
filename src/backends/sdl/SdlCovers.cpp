#include "backends/sdl/SdlCovers.h"

#include "backends/sdl/SdlWindow.h"

#include <algorithm>

#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::vector<std::pair<SDL_Rect, int>> SdlMonitors() {
  std::vector<std::pair<SDL_Rect, int>> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r, i});
  }
  return out;
}

}  // namespace

SdlCovers::~SdlCovers() { Clear(); }

std::vector<SdlCovers::Monitor> SdlCovers::OtherMonitors() const {
  std::vector<std::pair<SDL_Rect, int>> all;
  if (x11_ && x11_->active())
    for (const SDL_Rect& r : x11_->List()) all.push_back({r, -1});
  else
    all = SdlMonitors();
  std::vector<Monitor> out;
  for (const auto& [r, display] : all) {
    // A mirror of the show's monitor shows the show already.
    if (r.w <= 0 || r.h <= 0 || (show_ && SameRect(r, *show_))) continue;
    out.push_back({r, display});
  }
  return out;
}

void SdlCovers::Cover(SDL_Window* show, int show_display) {
  SDL_Rect r{};
  if (SDL_GetDisplayBounds(show_display, &r) != 0) return;
  show_ = r;
  // Named as the show's own window, for whoever lists the desktop's windows.
  title_ = SDL_GetWindowTitle(show);
  x11_ = std::make_unique<X11Monitors>(show);
  Update();
}

bool SdlCovers::Watch(const SDL_Event& e) {
  if (!show_ || !(e.type == SDL_DISPLAYEVENT || (x11_ && x11_->IsChange(e)))) return false;
  Update();
  return true;
}

void SdlCovers::Update() {
  if (!show_) return;
  const std::vector<Monitor> wanted = OtherMonitors();
  // Gone or moved monitors lose their cover.
  std::erase_if(covers_, [&](const Cover_& c) {
    const bool keep =
        std::any_of(wanted.begin(), wanted.end(), [&](const Monitor& m) { return SameRect(m.bounds, c.bounds); });
    if (!keep) SDL_DestroyWindow(c.window);
    return !keep;
  });
  for (const Monitor& m : wanted) {
    const SDL_Rect& r = m.bounds;
    const bool have = std::any_of(covers_.begin(), covers_.end(), [&](const Cover_& c) { return SameRect(r, c.bounds); });
    if (have) continue;
    Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    int x = r.x, y = r.y;
    // Where windows cannot be placed, each monitor's full screen is asked for by its number.
    if (!PlacesWindows() && m.display >= 0) {
      flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      x = y = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(m.display));
    }
    SDL_Window* w = SDL_CreateWindow(title_.c_str(), x, y, r.w, r.h, flags);
    // A monitor left lit is a lesser fault than a show that will not start: go on without it.
    if (!w) continue;
    BlackBackground(w);
    covers_.push_back({w, r});
  }
  // The server may rebuild the screen's pixels while it changes the monitors, after a cover was
  // painted: every notice of the change paints them all again.
  for (const Cover_& c : covers_) Paint(c.window);
}

void SdlCovers::Clear() {
  // On a lost connection a window's destruction would wait for ever; they go with the process.
  if (!XConnectionLost()) {
    for (const Cover_& c : covers_) {
      ForgetXWindow(c.window);
      SDL_DestroyWindow(c.window);
    }
  }
  covers_.clear();
  show_.reset();
  x11_.reset();
}

bool SdlCovers::Owns(Uint32 sdl_window_id) const {
  return std::any_of(covers_.begin(), covers_.end(),
                     [&](const Cover_& c) { return SDL_GetWindowID(c.window) == sdl_window_id; });
}

std::optional<SDL_Point> SdlCovers::ToDesktop(Uint32 sdl_window_id, int x, int y) const {
  for (const Cover_& c : covers_)
    if (SDL_GetWindowID(c.window) == sdl_window_id) return SDL_Point{c.bounds.x + x, c.bounds.y + y};
  return std::nullopt;
}

void SdlCovers::Refresh(Uint32 sdl_window_id) {
  for (const Cover_& c : covers_)
    if (SDL_GetWindowID(c.window) == sdl_window_id) Paint(c.window);
}

void SdlCovers::Paint(SDL_Window* w) {
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (!s) return;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  SDL_UpdateWindowSurface(w);
}

}  // namespace fjv::platform::sdl
