#include "backends/wayland/WaylandWindow.h"

#include <algorithm>
#include <cmath>

#include <fractional-scale-v1-client-protocol.h>
#include "platform/machine/EraFrame.h"
#include "platform/machine/Scale.h"
#include <viewporter-client-protocol.h>
#include <xdg-decoration-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace fjv::platform::wayland {
namespace {

Window* Of(void* data) { return static_cast<Window*>(data); }

// The unused byte of XRGB is set, as in a fresh buffer: a compositor's screenshot that keeps it as alpha (cairo's, in
// weston's screenshooter) would otherwise read every pixel as transparent, that is black.
constexpr Color kOpaque = 0xFF000000u;

// One device row of the pixels [x0, x1) of row `y` of `from`, each `zoom` wide, from `dst`'s
// pixel `tx0` on (clipped to [0, width)). Outside what `from` stores, its fill.
void CopyRow(const Surface& from, int y, int x0, int x1, Color* dst, int tx0, int zoom, int width) {
  const Rect stored = from.stored();
  const bool row_stored = y >= stored.y && y < stored.bottom();
  const int s0 = row_stored ? std::clamp(stored.x, x0, x1) : x1, s1 = row_stored ? std::clamp(stored.right(), x0, x1) : x1;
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
      for (int x = a; x < b; ++x) dst[tx0 + (x - x0)] = src[x - s0] | kOpaque;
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
    .configure =
        [](void* data, zxdg_toplevel_decoration_v1*, uint32_t mode) {
          Of(data)->Decorated(mode != ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        },
};

Window::Window(Display& display, Setup setup)
    : display_(display), setup_(std::move(setup)), buffers_(display.shm()) {
  if (setup_.output) {
    output_ = setup_.output->output;
    area_ = setup_.output->Area();
    scale_ = setup_.output->Scale();
  }
  surface_ = wl_compositor_create_surface(display_.compositor());
  if (display_.viewporter()) viewport_ = wp_viewporter_get_viewport(display_.viewporter(), surface_);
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
  if (frame_) wl_callback_destroy(frame_);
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
  origin_ = kind() == Kind::Show ? FrameOrigin(device_, content, zoom) : Point{0, 0};
  if (kind() == Kind::Cover) {
    if (viewport_) wp_viewport_set_destination(viewport_, logical_.x, logical_.y);
  } else if (viewport_) {
    wp_viewport_set_destination(viewport_, logical_.x, logical_.y);
  } else {
    wl_surface_set_buffer_scale(surface_, std::max(1, static_cast<int>(std::lround(scale_))));
  }
  reshaped_ = true;
  pending_.Clear();
  pending_.Add({0, 0, content.x, content.y});
}

void Window::Configured(uint32_t serial) {
  xdg_surface_ack_configure(xdg_surface_, serial);
  ready_ = true;
  if (kind() == Kind::Cover) {
    // One black pixel, stretched over the output.
    wl_surface_attach(surface_, setup_.black->buffer(), 0, 0);
    wl_surface_damage_buffer(surface_, 0, 0, 1, 1);
    wl_surface_commit(surface_);
    return;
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
  if (ready_) Flush();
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

void Window::CopyOut(ShmBuffer& to, const Rect& r) {
  if (own_frame_) {
    CopyZoomed(framed_, r, to, origin_, setup_.zoom);
    return;
  }
  if (shown_) CopyZoomed(*shown_, r, to, origin_, setup_.zoom);
}

void Window::Flush() {
  if (kind() == Kind::Cover || !ready_ || frame_ || pending_.empty()) return;
  ShmBuffer* buffer = buffers_.Free(device_, &failure_);
  if (!buffer) return;  // all with the compositor: the next release or frame brings the rest
  if (own_frame_ && shown_ && reshaped_) {
    const Point off = ClientOffset();
    framed_.Draw(*shown_, off, {off.x, off.y, shown_->width(), shown_->height()});
  }
  // What this buffer missed and what changed now, each pixel copied once.
  RectList copy;
  if (buffer->fresh) {
    const Point content = ContentSize();
    copy.Add({0, 0, content.x, content.y});
    buffer->fresh = false;
  } else {
    for (const Rect& r : buffer->stale.rects()) copy.Add(r);
    for (const Rect& r : pending_.rects()) copy.Add(r);
  }
  buffer->stale.Clear();
  for (const Rect& r : copy.rects()) CopyOut(*buffer, r);
  const int zoom = setup_.zoom;
  for (const Rect& r : pending_.rects()) buffers_.Changed(buffer, r);
  wl_surface_attach(surface_, buffer->buffer(), 0, 0);
  if (reshaped_) {
    wl_surface_damage_buffer(surface_, 0, 0, device_.x, device_.y);
  } else {
    for (const Rect& r : pending_.rects())
      wl_surface_damage_buffer(surface_, origin_.x + r.x * zoom, origin_.y + r.y * zoom, r.w * zoom, r.h * zoom);
  }
  buffer->MarkBusy();
  frame_ = wl_surface_frame(surface_);
  wl_callback_add_listener(frame_, &WindowListeners::frame, this);
  wl_surface_commit(surface_);
  pending_.Clear();
  reshaped_ = false;
}

Point Window::ToClient(double x, double y) const {
  const Point device{static_cast<int>(std::floor(x * device_.x / std::max(1, logical_.x))),
                     static_cast<int>(std::floor(y * device_.y / std::max(1, logical_.y)))};
  const Point at = WindowToFrame(device, origin_, setup_.zoom);
  const Point off = ClientOffset();
  return {at.x - off.x, at.y - off.y};
}

bool Window::InCaption(double x, double y) const {
  if (!own_frame_) return false;
  const Point at = ToClient(x, y);
  const Rect caption = EraCaption({0, 0, setup_.spec.client.w, setup_.spec.client.h});
  return caption.contains(at.x, at.y);
}

}  // namespace fjv::platform::wayland
