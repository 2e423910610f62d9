#include "backends/wayland/WaylandWindow.h"

#include <fractional-scale-v1-client-protocol.h>
#include <viewporter-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

#include <algorithm>
#include <cmath>

#include "pixels/Resample.h"
#include "platform/machine/EraFrame.h"
#include "platform/machine/Scale.h"

namespace fjv::platform::wayland {
namespace {

Window* Of(void* data) { return static_cast<Window*>(data); }

// The unused byte of XRGB is set, as in a fresh buffer: a compositor's screenshot that keeps it as alpha (cairo's, in
// weston's screenshooter) would otherwise read every pixel as transparent, that is black.
constexpr Color kOpaque = 0xFF000000u;
// The window keeps its sizes as points; the pixel layer takes sizes.
constexpr Size AsSize(Point p) { return {p.x, p.y}; }

// `n` pixels of ours as XRGB with the unused byte set, `dst` apart from `src` or the same.
// Eight at a time, each eight read before any is written: the compiler makes vector
// instructions of that, which it does not of the plain loop.
void CopyOpaque(const Color* src, Color* dst, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    Color v[8];
    for (int k = 0; k < 8; ++k) v[k] = src[i + k] | kOpaque;
    for (int k = 0; k < 8; ++k) dst[i + k] = v[k];
  }
  for (; i < n; ++i) dst[i] = src[i] | kOpaque;
}

// One device row of the pixels [x0, x1) of row `y` of `from`, each `zoom` wide, from `dst`'s
// pixel `tx0` on (clipped to [0, width)). Outside what `from` stores, its fill.
void CopyRow(const Surface& from, int y, int x0, int x1, Color* dst, int tx0, int zoom, int width) {
  const Rect stored = from.stored();
  const bool row_stored = y >= stored.y && y < stored.bottom();
  const int s0 = row_stored ? std::clamp(stored.x, x0, x1) : x1,
            s1 = row_stored ? std::clamp(stored.right(), x0, x1) : x1;
  const Color fill = from.fill() | kOpaque;
  auto put = [&](int x, Color c) {
    for (int dx = 0; dx < zoom; ++dx) {
      const int tx = tx0 + (x - x0) * zoom + dx;
      if (tx >= 0 && tx < width) dst[tx] = c;
    }
  };
  for (int x = x0; x < s0; ++x) put(x, fill);
  if (s1 > s0) {
    const Color* src = from.at(s0, y);
    if (zoom == 1) {
      const int a = std::max(s0, x0 - tx0), b = std::min(s1, width - tx0 + x0);
      if (b > a) CopyOpaque(src + (a - s0), dst + tx0 + (a - x0), b - a);
    } else {
      for (int x = s0; x < s1; ++x) put(x, src[x - s0] | kOpaque);
    }
  }
  for (int x = std::max(s1, s0); x < x1; ++x) put(x, fill);
}

// The rectangle `r` of `from`, each pixel a `zoom` x `zoom` block at `origin` + `r` x `zoom` in `to`.
void CopyZoomed(const Surface& from, Rect r, ShmBuffer& to, Point origin, int zoom) {
  r = r.intersected(from.bounds());
  const Point size = to.size();
  for (int y = r.y; y < r.bottom(); ++y)
    for (int dy = 0; dy < zoom; ++dy) {
      const int ty = origin.y + y * zoom + dy;
      if (ty >= 0 && ty < size.y) CopyRow(from, y, r.x, r.right(), to.row(ty), origin.x + r.x * zoom, zoom, size.x);
    }
}

}  // namespace

struct WindowListeners {
  static const xdg_surface_listener surface;
  static const xdg_toplevel_listener toplevel;
  static const wl_callback_listener frame;
  static const wp_fractional_scale_v1_listener fractional;
  static const zxdg_toplevel_decoration_v1_listener decoration;
};

const xdg_surface_listener WindowListeners::surface{
    .configure = [](void* data, xdg_surface*, uint32_t serial) { Of(data)->Configured(serial); },
};
const xdg_toplevel_listener WindowListeners::toplevel{
    .configure = [](void* data, xdg_toplevel*, int32_t w, int32_t h, wl_array*) { Of(data)->Resized(w, h); },
    .close =
        [](void* data, xdg_toplevel*) {
          if (Of(data)->setup_.on_close) Of(data)->setup_.on_close();
        },
    // Not sent at the version bound.
    .configure_bounds = nullptr,
    .wm_capabilities = nullptr,
};
const wl_callback_listener WindowListeners::frame{
    .done = [](void* data, wl_callback*, uint32_t) { Of(data)->FrameDone(); },
};
const wp_fractional_scale_v1_listener WindowListeners::fractional{
    .preferred_scale = [](void* data, wp_fractional_scale_v1*, uint32_t scale) { Of(data)->Rescaled(scale / 120.0); },
};
const zxdg_toplevel_decoration_v1_listener WindowListeners::decoration{
    .configure = [](void* data, zxdg_toplevel_decoration_v1*,
                    uint32_t mode) { Of(data)->Decorated(mode != ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE); },
};

Window::Window(Display& display, Setup setup) : display_(display), setup_(std::move(setup)), buffers_(display.shm()) {
  if (setup_.output) {
    output_ = setup_.output->output;
    area_ = setup_.output->Area();
    scale_ = setup_.output->Scale();
  }
  surface_ = wl_compositor_create_surface(display_.compositor());
  if (display_.viewporter()) viewport_ = wp_viewporter_get_viewport(display_.viewporter(), surface_);
  if (kind() == Kind::Show && !smooth() && viewport_ && display_.subcompositor() && setup_.black) {
    content_ = wl_compositor_create_surface(display_.compositor());
    subsurface_ = wl_subcompositor_get_subsurface(display_.subcompositor(), content_, surface_);
    // Its commits show at once, each with its own frame callback.
    wl_subsurface_set_desync(subsurface_);
    content_viewport_ = wp_viewporter_get_viewport(display_.viewporter(), content_);
  }
  if (display_.fractional_scale() && viewport_) {
    fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(display_.fractional_scale(), surface_);
    wp_fractional_scale_v1_add_listener(fractional_, &WindowListeners::fractional, this);
  }
  xdg_surface_ = xdg_wm_base_get_xdg_surface(display_.wm_base(), surface_);
  xdg_surface_add_listener(xdg_surface_, &WindowListeners::surface, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_add_listener(toplevel_, &WindowListeners::toplevel, this);
  xdg_toplevel_set_app_id(toplevel_, "fjordvue");
  xdg_toplevel_set_title(toplevel_, setup_.spec.title.empty() ? "fjordvue" : setup_.spec.title.c_str());
  if (kind() == Kind::Dialog) {
    own_frame_ = true;
    if (display_.decorations()) {
      decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(display_.decorations(), toplevel_);
      zxdg_toplevel_decoration_v1_add_listener(decoration_, &WindowListeners::decoration, this);
      zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
      own_frame_ = false;
    }
  } else {
    xdg_toplevel_set_fullscreen(toplevel_, output_);
  }
  Layout();
  // The first commit, without a buffer, asks the compositor how to show the window.
  wl_surface_commit(surface_);
}

Window::~Window() {
  if (display_.seat()) display_.seat()->Forget(surface_);
  if (display_.seat() && content_) display_.seat()->Forget(content_);
  if (frame_) wl_callback_destroy(frame_);
  if (content_viewport_) wp_viewport_destroy(content_viewport_);
  if (subsurface_) wl_subsurface_destroy(subsurface_);
  if (content_) wl_surface_destroy(content_);
  if (decoration_) zxdg_toplevel_decoration_v1_destroy(decoration_);
  xdg_toplevel_destroy(toplevel_);
  xdg_surface_destroy(xdg_surface_);
  if (fractional_) wp_fractional_scale_v1_destroy(fractional_);
  if (viewport_) wp_viewport_destroy(viewport_);
  wl_surface_destroy(surface_);
}

void Window::StayAbove(const Window& owner) { xdg_toplevel_set_parent(toplevel_, owner.toplevel_); }

Point Window::ContentSize() const {
  if (kind() != Kind::Dialog) return {setup_.spec.client.w, setup_.spec.client.h};
  const Point offset = ClientOffset();
  if (!own_frame_) return {setup_.spec.client.w, setup_.spec.client.h};
  return {setup_.spec.client.w + offset.x + kDialogFrame.right, setup_.spec.client.h + offset.y + kDialogFrame.bottom};
}

Point Window::ClientOffset() const {
  if (own_frame_) return {kDialogFrame.left, kDialogFrame.top};
  return {0, 0};
}

// The surface's sizes follow from the compositor's wishes, the scale and the zoom.
void Window::Layout() {
  const int zoom = setup_.zoom;
  const Point content = ContentSize();
  if (kind() == Kind::Dialog) {
    device_ = {content.x * zoom, content.y * zoom};
    logical_ = {std::max(1, static_cast<int>(std::lround(device_.x / scale_))),
                std::max(1, static_cast<int>(std::lround(device_.y / scale_)))};
    xdg_toplevel_set_min_size(toplevel_, logical_.x, logical_.y);
    xdg_toplevel_set_max_size(toplevel_, logical_.x, logical_.y);
    if (own_frame_) {
      framed_ = Surface(content.x, content.y, kBlack);
      const Point off = ClientOffset();
      DrawEraFrame(framed_, {off.x, off.y, setup_.spec.client.w, setup_.spec.client.h}, setup_.spec.title,
                   setup_.caption, framed_.bounds());
    } else {
      framed_ = Surface();
    }
  } else {
    logical_ = configured_.x > 0 && configured_.y > 0 ? configured_ : area_.w > 0 ? Point{area_.w, area_.h} : content;
    device_ = {std::max(1, static_cast<int>(std::lround(logical_.x * scale_))),
               std::max(1, static_cast<int>(std::lround(logical_.y * scale_)))};
  }
  origin_ = kind() == Kind::Show && !smooth() ? FrameOrigin({device_.x, device_.y}, {content.x, content.y}, zoom)
                                              : Point{0, 0};
  if (kind() == Kind::Cover) {
    if (viewport_) wp_viewport_set_destination(viewport_, logical_.x, logical_.y);
  } else if (viewport_) {
    wp_viewport_set_destination(viewport_, logical_.x, logical_.y);
  } else {
    wl_surface_set_buffer_scale(surface_, std::max(1, static_cast<int>(std::lround(scale_))));
  }
  if (content_ && !(placed_ == Rect{})) {
    // Placed anew by the next copy; at a fractional scale the window's own buffers hold it all.
    placed_ = {};
    if (!Split()) {
      wl_surface_attach(content_, nullptr, 0, 0);
      wl_surface_commit(content_);
    }
  }
  shift_ = {0, 0};
  reshaped_ = true;
  pending_.Clear();
  pending_.Add({0, 0, content.x, content.y});
}

bool Window::Split() const { return content_ && std::abs(scale_ - std::round(scale_)) < 1e-6; }

void Window::CommitBlack() {
  wl_surface_attach(surface_, setup_.black->buffer(), 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, 1, 1);
  wl_surface_commit(surface_);
}

Rect Window::ContentPlace() const {
  if (!shown_) return {};
  const Rect stored = shown_->stored().intersected(shown_->bounds());
  if (stored.empty()) return {};
  const Rect d = DeviceRect(stored).intersected({0, 0, device_.x, device_.y});
  if (d.empty()) return {};
  // Whole logical pixels: the subsurface lies at one and its viewport is of whole ones.
  const int s = std::max(1, static_cast<int>(std::lround(scale_)));
  const int x0 = d.x / s * s, y0 = d.y / s * s;
  const int x1 = std::min(device_.x, (d.right() + s - 1) / s * s),
            y1 = std::min(device_.y, (d.bottom() + s - 1) / s * s);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Window::Place(const Rect& r) {
  const int s = std::max(1, static_cast<int>(std::lround(scale_)));
  placed_ = r;
  shift_ = {r.x, r.y};
  wl_subsurface_set_position(subsurface_, r.x / s, r.y / s);
  wp_viewport_set_destination(content_viewport_, std::max(1, r.w / s), std::max(1, r.h / s));
  buffers_.Forget();
  reshaped_ = true;
}

void Window::Configured(uint32_t serial) {
  xdg_surface_ack_configure(xdg_surface_, serial);
  ready_ = true;
  if (kind() == Kind::Cover) {
    // One black pixel, stretched over the output.
    CommitBlack();
    return;
  }
  if (content_) {
    // The black at once, the content over it as soon as there is some; at a fractional scale
    // the window's own buffers cover the black.
    CommitBlack();
    if (Split()) {
      Flush();
      return;
    }
  }
  // A configure must be answered by a commit, even when nothing changed.
  if (pending_.empty()) pending_.Add({0, 0, 1, 1});
  Flush();
}

void Window::Resized(int w, int h) {
  if (kind() == Kind::Dialog) return;  // of a fixed size, whatever is asked
  if (Point{w, h} == configured_) return;
  configured_ = {w, h};
  Layout();
}

void Window::Decorated(bool own_frame) {
  if (own_frame == own_frame_) return;
  own_frame_ = own_frame;
  Layout();
}

void Window::Rescaled(double scale) {
  if (scale <= 0 || std::abs(scale - scale_) < 1e-6) return;
  scale_ = scale;
  Layout();
  if (!ready_) return;
  // Come to a whole scale, the window's own surface is the black again under the content.
  if (Split()) CommitBlack();
  Flush();
}

void Window::FrameDone() {
  if (frame_) wl_callback_destroy(frame_);
  frame_ = nullptr;
  Flush();
}

void Window::Present(const Surface& client, std::span<const Rect> dirty) {
  shown_ = &client;
  const Point off = ClientOffset();
  for (const Rect& r : dirty) {
    const Rect c = r.intersected(client.bounds());
    if (c.empty()) continue;
    if (own_frame_) framed_.Draw(client, off, c.translated(off.x, off.y));
    pending_.Add(c.translated(off.x, off.y));
  }
  Flush();
}

// In the whole surface's device pixels.
Rect Window::DeviceRect(const Rect& r) const {
  if (smooth())
    return pixels::ResampledReach(AsSize(ContentSize()), AsSize(device_), r).intersected({0, 0, device_.x, device_.y});
  const int zoom = setup_.zoom;
  return {origin_.x + r.x * zoom, origin_.y + r.y * zoom, r.w * zoom, r.h * zoom};
}

void Window::CopyOut(ShmBuffer& to, const Rect& r) {
  if (smooth()) {
    if (!shown_) return;
    const Rect part = DeviceRect(r);
    if (part.empty()) return;
    const int stride = to.size().x;
    pixels::ResampleArea(*shown_, AsSize(device_), part, to.row(part.y) + part.x, stride);
    for (int y = part.y; y < part.bottom(); ++y) CopyOpaque(to.row(y) + part.x, to.row(y) + part.x, part.w);
    return;
  }
  if (own_frame_) {
    CopyZoomed(framed_, r, to, origin_, setup_.zoom);
    return;
  }
  if (shown_) CopyZoomed(*shown_, r, to, {origin_.x - shift_.x, origin_.y - shift_.y}, setup_.zoom);
}

void Window::Flush() {
  if (kind() == Kind::Cover || !ready_ || frame_ || pending_.empty()) return;
  const bool split = Split();
  bool moved = false;
  if (split) {
    const Rect want = ContentPlace();
    if (want.empty()) {
      pending_.Clear();  // nothing stored: the black says it all
      return;
    }
    if (!(want == placed_)) {
      Place(want);
      moved = true;
    }
  }
  wl_surface* target = split ? content_ : surface_;
  const Point size = split ? Point{placed_.w, placed_.h} : device_;
  ShmBuffer* buffer = buffers_.Free(size, &failure_);
  if (!buffer) return;  // all with the compositor: the next release or frame brings the rest
  if (own_frame_ && shown_ && reshaped_) {
    const Point off = ClientOffset();
    framed_.Draw(*shown_, off, {off.x, off.y, shown_->width(), shown_->height()});
  }
  // What this buffer missed and what changed now, each pixel copied once.
  RectList copy;
  if (buffer->fresh) {
    const Point content = ContentSize();
    Rect all{0, 0, content.x, content.y};
    if (split) {
      // The content pixels that reach the buffer.
      const int zoom = setup_.zoom;
      const int x0 = (placed_.x - origin_.x) / zoom, y0 = (placed_.y - origin_.y) / zoom;
      const int x1 = (placed_.right() - origin_.x + zoom - 1) / zoom,
                y1 = (placed_.bottom() - origin_.y + zoom - 1) / zoom;
      all = all.intersected({x0, y0, x1 - x0, y1 - y0});
    }
    copy.Add(all);
    buffer->fresh = false;
  } else {
    for (const Rect& r : buffer->stale.rects()) copy.Add(r);
    for (const Rect& r : pending_.rects()) copy.Add(r);
  }
  buffer->stale.Clear();
  for (const Rect& r : copy.rects()) CopyOut(*buffer, r);
  for (const Rect& r : pending_.rects()) buffers_.Changed(buffer, r);
  wl_surface_attach(target, buffer->buffer(), 0, 0);
  if (reshaped_) {
    wl_surface_damage_buffer(target, 0, 0, size.x, size.y);
  } else {
    for (const Rect& r : pending_.rects()) {
      const Rect d = DeviceRect(r).translated(-shift_.x, -shift_.y);
      wl_surface_damage_buffer(target, d.x, d.y, d.w, d.h);
    }
  }
  buffer->MarkBusy();
  frame_ = wl_surface_frame(target);
  wl_callback_add_listener(frame_, &WindowListeners::frame, this);
  wl_surface_commit(target);
  // The subsurface's new place takes effect with its parent's commit, after its new pixels.
  if (moved) wl_surface_commit(surface_);
  pending_.Clear();
  reshaped_ = false;
}

Point Window::ToClient(const wl_surface* on, double x, double y) const {
  if (on && on == content_) {
    // The subsurface lies at whole logical pixels of its parent, at a whole scale.
    const auto s = static_cast<double>(std::max(1L, std::lround(scale_)));
    x += placed_.x / s;
    y += placed_.y / s;
  }
  const Point device{static_cast<int>(std::floor(x * device_.x / std::max(1, logical_.x))),
                     static_cast<int>(std::floor(y * device_.y / std::max(1, logical_.y)))};
  const Point at = smooth() ? WindowToFrame(device, FramePlacement{{0, 0, device_.x, device_.y}, true},
                                            AsSize(ContentSize()), 1)
                            : WindowToFrame(device, origin_, setup_.zoom);
  const Point off = ClientOffset();
  return {at.x - off.x, at.y - off.y};
}

bool Window::InCaption(double x, double y) const {
  if (!own_frame_) return false;
  const Point at = ToClient(surface_, x, y);
  const Rect caption = EraCaption({0, 0, setup_.spec.client.w, setup_.spec.client.h});
  return caption.contains(at.x, at.y);
}

}  // namespace fjv::platform::wayland
