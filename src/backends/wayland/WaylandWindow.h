#pragma once
// One surface of ours as a desktop window (xdg_toplevel): the show full screen on its output,
// a black cover on another output, or a dialog of a fixed size, decorated by the compositor
// where it offers that and framed by the program's own era frame where not.
//
// The pixels reach the compositor in wl_shm buffers, each brought up to date with only what
// changed since it was shown and reused only after the compositor released it; the changed
// rectangles are damaged in buffer pixels. A surface commits at most once per frame callback:
// what changes in between waits for the callback and goes with the next commit, so the show's
// copies keep their own times and the screen shows the latest of them. A show that fills its
// output by a factor that is not whole is resampled into the buffers, each change with the blends
// around it, the same pixels as X11's. The show at a whole scale is two surfaces: the window's
// own is one black pixel scaled to the output, and on it a subsurface holds only the part of
// the form that is stored (the picture's box): its buffers are that part's size whatever the
// output's, and until something is drawn there is no buffer but the black pixel. A cover is one black
// pixel, scaled to its output by viewporter (or, without it, the compositor's own black
// around a full-screen surface): black needs no buffer the output's size.
#include <wayland-client.h>

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/machine/Backend.h"
#include "platform/machine/Text.h"
#include "backends/wayland/WaylandBuffers.h"
#include "backends/wayland/WaylandDisplay.h"

struct xdg_surface;
struct xdg_toplevel;
struct wp_viewport;
struct wp_fractional_scale_v1;
struct zxdg_toplevel_decoration_v1;

namespace fjv::platform::wayland {

class Window {
 public:
  enum class Kind { Show, Cover, Dialog };
  struct Setup {
    Kind kind = Kind::Dialog;
    WindowSpec spec;
    int zoom = 1;
    // The show drawn smoothly over its whole output, a zoom that is no whole factor; else each
    // of its pixels a zoom x zoom block, centred.
    bool smooth = false;
    const Output* output = nullptr;    // the show's or the cover's output; a dialog's scale
    const Font* caption = nullptr;     // the era frame's title, where the program draws it
    const ShmBuffer* black = nullptr;  // a cover's one black pixel
    std::function<void()> on_close;    // the compositor asks the window to close
  };
  Window(Display& display, Setup setup);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  wl_surface* surface() const { return surface_; }
  // Whether `surface` is this window's own or its content's.
  bool Owns(const wl_surface* surface) const { return surface == surface_ || (surface && surface == content_); }
  Kind kind() const { return setup_.kind; }
  WindowStyle style() const { return setup_.spec.style; }
  wl_output* output() const { return output_; }
  const Rect& area() const { return area_; }
  // The compositor has told how to show it, and it has shown something.
  bool configured() const { return ready_; }

  // A modal box stays above its owner.
  void StayAbove(const Window& owner);
  // `client` is the form's surface; `dirty` changed in it.
  void Present(const Surface& client, std::span<const Rect> dirty);
  // Commits what waits, when the compositor is ready for it.
  void Flush();
  // The client pixel under the pointer at (`x`, `y`) on `on` (the window's surface or its content's).
  Point ToClient(const wl_surface* on, double x, double y) const;
  // Whether (`x`, `y`) on the surface is in the caption bar the program drew.
  bool InCaption(double x, double y) const;
  xdg_toplevel* toplevel() const { return toplevel_; }
  // What went wrong showing it ("" while nothing).
  const std::string& failure() const { return failure_; }

 private:
  friend struct WindowListeners;
  void Configured(uint32_t serial);
  void Resized(int w, int h);
  void Decorated(bool own_frame);
  void Rescaled(double scale);
  void FrameDone();
  void Layout();
  Point ContentSize() const;
  Point ClientOffset() const;
  void CopyOut(ShmBuffer& to, const Rect& r);
  // The buffer pixels that content pixels `r` reach.
  Rect DeviceRect(const Rect& r) const;
  bool smooth() const { return setup_.smooth && kind() == Kind::Show; }
  // The content's buffers cover `r`, device pixels of the whole surface, on the black.
  void Place(const Rect& r);
  // The device pixels of the whole surface that the content's subsurface should cover now.
  Rect ContentPlace() const;
  void CommitBlack();
  bool Split() const;

  Display& display_;
  Setup setup_;
  wl_output* output_ = nullptr;
  Rect area_;  // the output's area when opened (covers and the show)
  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  wp_fractional_scale_v1* fractional_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  wl_callback* frame_ = nullptr;
  // The split show's content: a subsurface over the black, at `placed_` (device pixels).
  wl_surface* content_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* content_viewport_ = nullptr;
  Rect placed_;
  Point shift_;  // where the buffers' first pixel lies in the whole surface's device pixels
  BufferRing buffers_;

  double scale_ = 1;        // device pixels to a logical one
  Point configured_;        // the size the compositor asked for, logical (0: ours to choose)
  Point logical_;           // the surface's size, logical
  Point device_;            // its buffers' size
  Point origin_;            // where the content's pixels start in the buffers
  bool own_frame_ = false;  // the program draws the era frame
  bool ready_ = false;      // configured once: buffers may be attached
  bool reshaped_ = false;   // everything to be drawn and damaged again
  const Surface* shown_ = nullptr;
  Surface framed_;    // a framed dialog: the frame with the client inside
  RectList pending_;  // changed in content pixels, not yet committed
  std::string failure_;
};

}  // namespace fjv::platform::wayland
