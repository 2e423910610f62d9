#include "backends/sdl/SdlCovers.h"

#include <algorithm>

#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {
namespace {

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::vector<SDL_Rect> SdlMonitors() {
  std::vector<SDL_Rect> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back(r);
  }
  return out;
}

}  // namespace

SdlCovers::~SdlCovers() { Clear(); }

std::vector<SDL_Rect> SdlCovers::OtherMonitors() const {
  std::vector<SDL_Rect> out;
  for (const SDL_Rect& r : x11_ && x11_->active() ? x11_->List() : SdlMonitors()) {
    // A mirror of the show's monitor shows the show already.
    if (r.w <= 0 || r.h <= 0 || (show_ && SameRect(r, *show_))) continue;
    out.push_back(r);
  }
  return out;
}

void SdlCovers::Cover(SDL_Window* show, int show_display) {
  SDL_Rect r{};
  if (SDL_GetDisplayBounds(show_display, &r) != 0) return;
  show_ = r;
  x11_ = std::make_unique<X11Monitors>(show);
  Update();
}

void SdlCovers::Watch(const SDL_Event& e) {
  if (!show_) return;
  if (e.type == SDL_DISPLAYEVENT || (x11_ && x11_->IsChange(e))) Update();
}

void SdlCovers::Update() {
  if (!show_) return;
  const std::vector<SDL_Rect> wanted = OtherMonitors();
  // Gone or moved monitors lose their cover.
  std::erase_if(covers_, [&](const Cover_& c) {
    const bool keep = std::any_of(wanted.begin(), wanted.end(), [&](const SDL_Rect& r) { return SameRect(r, c.bounds); });
    if (!keep) SDL_DestroyWindow(c.window);
    return !keep;
  });
  for (const SDL_Rect& r : wanted) {
    const bool have = std::any_of(covers_.begin(), covers_.end(), [&](const Cover_& c) { return SameRect(r, c.bounds); });
    if (have) continue;
    SDL_Window* w = SDL_CreateWindow("FJORDVUE", r.x, r.y, r.w, r.h,
                                     SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
    // A monitor left lit is a lesser fault than a show that will not start: go on without it.
    if (!w) continue;
    Paint(w);
    covers_.push_back({w, r});
  }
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
