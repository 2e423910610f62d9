#include "backends/sdl/SdlCovers.h"

#include <algorithm>

#include "platform/MonitorCovers.h"
#include "backends/sdl/SdlWindow.h"

namespace fjv::platform::sdl {
namespace {

Rect ToRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

SdlCovers::~SdlCovers() { Clear(); }

std::vector<SdlCovers::Monitor> SdlCovers::Monitors() const {
  std::vector<Monitor> out;
  const int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r, i});
  }
  return out;
}

void SdlCovers::Cover(SDL_Window* show, int show_display) {
  SDL_Rect r{};
  if (SDL_GetDisplayBounds(show_display, &r) != 0) return;
  show_ = r;
  // Named as the show's own window, for whoever lists the desktop's windows.
  title_ = SDL_GetWindowTitle(show);
  Update();
}

bool SdlCovers::Watch(const SDL_Event& e) {
  if (!show_ || e.type != SDL_DISPLAYEVENT) return false;
  Update();
  return true;
}

void SdlCovers::Update() {
  if (!show_) return;
  const std::vector<Monitor> monitors = Monitors();
  std::vector<Rect> places, covered;
  for (const Monitor& m : monitors) places.push_back(ToRect(m.bounds));
  for (const Cover_& c : covers_) covered.push_back(ToRect(c.bounds));
  const CoverPlan plan = PlanCovers(places, ToRect(*show_), covered);
  // From the back, so that the places of those still to go stay right.
  for (auto it = plan.close.rbegin(); it != plan.close.rend(); ++it) {
    SDL_DestroyWindow(covers_[*it].window);
    covers_.erase(covers_.begin() + static_cast<std::ptrdiff_t>(*it));
  }
  for (const std::size_t i : plan.open) {
    const Monitor& m = monitors[i];
    const SDL_Rect& r = m.bounds;
    // Windows cannot be placed: each output's full screen is asked for by its number.
    const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
                         SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = static_cast<int>(SDL_WINDOWPOS_UNDEFINED_DISPLAY(m.display));
    const int y = x;
    SDL_Window* w = SDL_CreateWindow(title_.c_str(), x, y, r.w, r.h, flags);
    // A monitor left lit is a lesser fault than a show that will not start: go on without it.
    if (!w) continue;
    covers_.push_back({w, r});
  }
  // The server may rebuild the screen's pixels while it changes the monitors, after a cover was
  // painted: every notice of the change paints them all again.
  for (const Cover_& c : covers_) Paint(c.window);
}

void SdlCovers::Clear() {
  for (const Cover_& c : covers_) SDL_DestroyWindow(c.window);
  covers_.clear();
  show_.reset();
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
