#pragma once
// The black windows over every monitor but the show's own: a saver that left a monitor lit
// would not be doing its job. They follow monitors coming and going during the show.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>


namespace fjv::platform::sdl {

class SdlCovers {
 public:
  SdlCovers() = default;
  ~SdlCovers();
  SdlCovers(const SdlCovers&) = delete;
  SdlCovers& operator=(const SdlCovers&) = delete;

  // Covers every monitor but the one `show` (the saver window) stands on, and keeps doing so as
  // monitors come and go until Clear().
  void Cover(SDL_Window* show, int show_display);
  // Looks at an event for word of monitors changing, and follows it; true when it was such word.
  bool Watch(const SDL_Event& e);
  // After the monitors changed: a cover for each monitor that has none, none for one gone.
  void Update();
  void Clear();

  bool Owns(Uint32 sdl_window_id) const;
  // A pointer position in a cover window, on the desktop's coordinates.
  std::optional<SDL_Point> ToDesktop(Uint32 sdl_window_id, int x, int y) const;
  // Paints a cover again after it was exposed.
  void Refresh(Uint32 sdl_window_id);

 private:
  struct Cover_ {
    SDL_Window* window = nullptr;
    SDL_Rect bounds{};
  };
  struct Monitor {
    SDL_Rect bounds{};
    int display = -1;  // SDL's display index
  };
  static void Paint(SDL_Window* w);

  std::vector<Monitor> Monitors() const;

  // Where the show stays, even when its monitor goes: its geometry was fixed when it started.
  std::optional<SDL_Rect> show_;
  std::string title_;
  std::vector<Cover_> covers_;
};

}  // namespace fjv::platform::sdl
