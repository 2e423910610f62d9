#pragma once
// The saver window's frame put straight from the form's surface into its X window, where the
// window's pixels are our 0x00RRGGBB words as they are (24-bit TrueColor in 32-bit pixels, the
// usual X display). SDL's own way keeps a window image of its own, a second screen-size buffer
// (8 MB at 1920 x 1080), and copies every change into it before sending it.
#include <SDL.h>

#include <memory>

#include "platform/Pixels.h"

struct _XDisplay;
struct _XGC;

namespace fjv::platform::sdl {

class XPresenter {
 public:
  // Null where the window is not an X window or its pixels are not ours.
  static std::unique_ptr<XPresenter> For(SDL_Window* window);
  ~XPresenter();
  XPresenter(const XPresenter&) = delete;
  XPresenter& operator=(const XPresenter&) = delete;

  // Puts `area` of `from` into the window with its top-left corner at `at`: what `from` stores
  // from memory, the rest painted in its fill colour.
  void Put(const Surface& from, const Rect& area, Point at);
  // Paints `area` of the window black, or in `c`.
  void Black(const Rect& area) { Paint(area, kBlack); }
  void Paint(const Rect& area, Color c);
  // Sends what was put on its way.
  void Flush();

 private:
  XPresenter(_XDisplay* display, unsigned long window, _XGC* gc) : display_(display), window_(window), gc_(gc) {}

  _XDisplay* display_;
  unsigned long window_;
  _XGC* gc_;
  Color foreground_ = kBlack;  // the GC's
};

}  // namespace fjv::platform::sdl
