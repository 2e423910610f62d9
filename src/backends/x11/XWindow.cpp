#include "backends/x11/XWindow.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {
namespace {

// WM_SIZE_HINTS flags: a position and size the program chose, and a fixed size.
constexpr uint32_t kUSPosition = 1, kUSSize = 2, kPPosition = 4, kPSize = 8, kPMinSize = 16, kPMaxSize = 32;

struct SizeHints {
  uint32_t flags = 0;
  int32_t x = 0, y = 0, width = 0, height = 0, min_width = 0, min_height = 0, max_width = 0, max_height = 0;
  int32_t width_inc = 0, height_inc = 0, min_aspect_num = 0, min_aspect_den = 0, max_aspect_num = 0, max_aspect_den = 0,
          base_width = 0, base_height = 0, win_gravity = 0;
};

// WM_HINTS: the window takes the keyboard (input = true).
constexpr uint32_t kInputHint = 1;

}  // namespace

Rect PanePlace(Point host, Point screen) {
  const int w = std::clamp(host.x, 1, std::max(1, screen.x));
  const int h = std::clamp(host.y, 1, std::max(1, screen.y));
  return {(host.x - w) / 2, (host.y - h) / 2, w, h};
}

XWindow::XWindow(Connection& x, Staging& staging, Kind kind, const WindowSpec& spec, const ShowScreen& show,
                 Rect screen, xcb_window_t owner)
    : x_(x),
      kind_(kind),
      zoom_(std::max(1, show.zoom)),
      logical_{show.logical.w, show.logical.h},
      smooth_(show.smooth),
      screen_(screen),
      frame_size_{spec.client.w, spec.client.h} {
  if (kind == Kind::Dialog) place_ = DialogPlace(spec.client);
  else place_ = {screen.x, screen.y, std::max(1, screen.w), std::max(1, screen.h)};
  window_ = xcb_generate_id(x.c());
  const uint32_t events = kind == Kind::Cover
                              ? XCB_EVENT_MASK_POINTER_MOTION
                              : XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE |
                                    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                                    XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_KEYMAP_STATE;
  // Black at once, whether or not a frame of ours has reached it yet: the server's own background.
  const uint32_t values[] = {x.screen().black_pixel, 0, events};
  xcb_create_window(x.c(), XCB_COPY_FROM_PARENT, window_, x.root(), static_cast<int16_t>(place_.x),
                    static_cast<int16_t>(place_.y), static_cast<uint16_t>(place_.w), static_cast<uint16_t>(place_.h), 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                    XCB_CW_BACK_PIXEL | XCB_CW_BORDER_PIXEL | XCB_CW_EVENT_MASK, values);
  SetProperties(spec, owner);
  if (kind != Kind::Cover) presenter_ = std::make_unique<Presenter>(x, staging, window_);
  xcb_map_window(x.c(), window_);
  if (kind != Kind::Dialog) {
    // A window manager may have placed it elsewhere.
    const uint32_t where[] = {static_cast<uint32_t>(place_.x), static_cast<uint32_t>(place_.y), XCB_STACK_MODE_ABOVE};
    xcb_configure_window(x.c(), window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_STACK_MODE,
                         where);
  }
}

XWindow::XWindow(Connection& x, Staging& staging, xcb_window_t host, Point host_size)
    : x_(x), kind_(Kind::Hosted), zoom_(1), host_(host) {
  screen_ = {0, 0, x.screen_size().x, x.screen_size().y};
  if (host == x.root()) {
    window_ = host;
    own_window_ = false;
    place_ = {0, 0, host_size.x, host_size.y};
    const uint32_t events[] = {XCB_EVENT_MASK_EXPOSURE};
    xcb_change_window_attributes(x.c(), host, XCB_CW_EVENT_MASK, events);
  } else {
    place_ = PanePlace(host_size, x.screen_size());
    window_ = xcb_generate_id(x.c());
    // Neither input nor a cursor of its own: both stay the host's.
    const uint32_t values[] = {x.screen().black_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(x.c(), XCB_COPY_FROM_PARENT, window_, host, static_cast<int16_t>(place_.x),
                      static_cast<int16_t>(place_.y), static_cast<uint16_t>(place_.w), static_cast<uint16_t>(place_.h),
                      0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK,
                      values);
    // The host's changes of size and its end.
    const uint32_t host_events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(x.c(), host, XCB_CW_EVENT_MASK, host_events);
    xcb_map_window(x.c(), window_);
  }
  presenter_ = std::make_unique<Presenter>(x, staging, window_);
  frame_size_ = {place_.w, place_.h};
}

XWindow::~XWindow() {
  presenter_.reset();
  if (x_.lost()) return;
  if (own_window_) {
    xcb_destroy_window(x_.c(), window_);
  } else {
    // The root window goes back to its own background as the show leaves it.
    const uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
    xcb_change_window_attributes(x_.c(), window_, XCB_CW_EVENT_MASK, none);
    xcb_clear_area(x_.c(), 0, window_, 0, 0, 0, 0);
    // Waited for: a server that sees the program gone may drop requests it has read but not
    // yet carried out, and the show's last frame would stay on a window that is not ours.
    x_.Sync();
    return;
  }
  xcb_flush(x_.c());
}

void XWindow::SetProperties(const WindowSpec& spec, xcb_window_t owner) {
  const Atoms& a = x_.atoms();
  x_.SetProperty(window_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, spec.title);
  x_.SetProperty(window_, a.net_wm_name, a.utf8_string, spec.title);
  x_.SetProperty(window_, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string("fjordvue\0fjordvue\0", 18));
  const uint32_t pid = static_cast<uint32_t>(::getpid());
  x_.SetProperty(window_, a.net_wm_pid, XCB_ATOM_CARDINAL, &pid, 1);
  const uint32_t protocols[] = {a.wm_delete_window, a.net_wm_ping};
  x_.SetProperty(window_, a.wm_protocols, XCB_ATOM_ATOM, protocols, 2);
  uint32_t hints[9] = {kInputHint, 1};
  x_.SetProperty(window_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints, 9);
  SizeHints size;
  size.flags = kUSPosition | kUSSize | kPPosition | kPSize;
  size.x = place_.x;
  size.y = place_.y;
  size.width = place_.w;
  size.height = place_.h;
  if (kind_ == Kind::Dialog) {
    size.flags |= kPMinSize | kPMaxSize;
    size.min_width = size.max_width = place_.w;
    size.min_height = size.max_height = place_.h;
  }
  x_.SetProperty(window_, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, reinterpret_cast<const uint32_t*>(&size),
                 sizeof size / 4);
  // A drop target that takes nothing: a drag over the show is told so.
  const uint32_t xdnd_version = 5;
  x_.SetProperty(window_, a.xdnd_aware, XCB_ATOM_ATOM, &xdnd_version, 1);
  std::vector<uint32_t> state;
  const uint32_t type = kind_ == Kind::Dialog && owner ? a.net_wm_window_type_dialog : a.net_wm_window_type_normal;
  x_.SetProperty(window_, a.net_wm_window_type, XCB_ATOM_ATOM, &type, 1);
  if (kind_ != Kind::Dialog) {
    // Borderless (Motif's hints: decorations, none), above the others, not in a task bar.
    const uint32_t motif[5] = {2, 0, 0, 0, 0};
    x_.SetProperty(window_, a.motif_wm_hints, a.motif_wm_hints, motif, 5);
    state = {a.net_wm_state_above, a.net_wm_state_skip_taskbar};
  } else if (owner) {
    // A modal box stays above its owner, and so above the saver window.
    x_.SetProperty(window_, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, &owner, 1);
    state = {a.net_wm_state_modal, a.net_wm_state_above};
  }
  if (!state.empty()) x_.SetProperty(window_, a.net_wm_state, XCB_ATOM_ATOM, state.data(), state.size());
  if (spec.icon && !spec.icon->empty()) {
    const Surface& icon = *spec.icon;
    std::vector<uint32_t> data{static_cast<uint32_t>(icon.width()), static_cast<uint32_t>(icon.height())};
    for (int y = 0; y < icon.height(); ++y)
      for (int x = 0; x < icon.width(); ++x) data.push_back(icon.pixel(x, y) | 0xFF000000u);
    x_.SetProperty(window_, a.net_wm_icon, XCB_ATOM_CARDINAL, data.data(), data.size());
  }
}

void XWindow::Move(const Rect& client) {
  if (kind_ != Kind::Dialog) return;  // the others cover what they cover whatever the program asks
  place_ = DialogPlace(client);
  const uint32_t v[] = {static_cast<uint32_t>(place_.x), static_cast<uint32_t>(place_.y),
                        static_cast<uint32_t>(place_.w), static_cast<uint32_t>(place_.h)};
  xcb_configure_window(x_.c(), window_,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       v);
}

Rect XWindow::DialogPlace(const Rect& client) const {
  const Point size{std::max(1, client.w * zoom_), std::max(1, client.h * zoom_)};
  if (!smooth_) return {screen_.x + client.x * zoom_, screen_.y + client.y * zoom_, size.x, size.y};
  // On a smoothly scaled screen a box keeps whole pixels: its centre goes where the show has it.
  const long long cx = 2LL * client.x + client.w, cy = 2LL * client.y + client.h;
  const int x = static_cast<int>(cx * screen_.w / (2LL * std::max(1, logical_.x))) - size.x / 2;
  const int y = static_cast<int>(cy * screen_.h / (2LL * std::max(1, logical_.y))) - size.y / 2;
  return {screen_.x + x, screen_.y + y, size.x, size.y};
}

FramePlacement XWindow::Place() const {
  if (smooth_ && kind_ == Kind::Saver) return {{0, 0, place_.w, place_.h}, true};
  return PlaceFrame({place_.w, place_.h}, FrameSize(), zoom_, kind_ == Kind::Hosted);
}

Point XWindow::ToClient(int x, int y) const { return WindowToFrame({x, y}, Place(), FrameSize(), zoom_); }

void XWindow::Hold(const Surface& client, std::span<const Rect> dirty) {
  if (!presenter_) return;
  if (&client != shown_ || FrameSize() != client.size()) {
    shown_ = &client;
    Refresh();
    return;
  }
  // Held rectangles would be joined beyond the list's room: those go first, as they are.
  if (held_.rects().size() + dirty.size() > RectList::kMaxRects) SendHeld();
  for (const Rect& r : dirty) held_.Add(r);
}

void XWindow::SendHeld() {
  if (!presenter_ || held_.empty() || !shown_) return;
  const Surface& client = *shown_;
  const RectList dirty = std::move(held_);
  held_.Clear();
  const FramePlacement placed = Place();
  if (smooth_ && kind_ == Kind::Saver) {
    // Each change goes out with the blends around it, the same pixels as a whole frame's.
    for (const Rect& r : dirty.rects()) presenter_->PutScaledPart(client, placed.area, r.intersected(client.bounds()));
  } else if (placed.scaled) {
    // A preview's frame is filtered as a whole, so that no seam shows where a change ends.
    presenter_->PutScaled(client, placed.area);
  } else {
    for (const Rect& r : dirty.rects()) {
      const Rect d = r.intersected(client.bounds());
      if (!d.empty()) presenter_->Put(client, d, {placed.area.x + d.x * zoom_, placed.area.y + d.y * zoom_}, zoom_);
    }
  }
  xcb_flush(x_.c());
}

void XWindow::Refresh() {
  if (!presenter_) return;
  held_.Clear();
  // Black around the frame, then the frame: one picture to the eye.
  const Point size{place_.w, place_.h};
  const FramePlacement placed = Place();
  const Rect frame = placed.area;
  const Rect f = shown_ ? frame.intersected({0, 0, size.x, size.y}) : Rect{};
  presenter_->Black({0, 0, size.x, f.y});
  presenter_->Black({0, f.bottom(), size.x, size.y - f.bottom()});
  presenter_->Black({0, f.y, f.x, f.h});
  presenter_->Black({f.right(), f.y, size.x - f.right(), f.h});
  if (shown_) {
    if (placed.scaled) presenter_->PutScaled(*shown_, frame);
    else presenter_->Put(*shown_, shown_->bounds(), {frame.x, frame.y}, zoom_);
  }
  xcb_flush(x_.c());
}

void XWindow::FollowHost(Point host_size) {
  if (kind_ != Kind::Hosted) return;
  if (!own_window_) {
    place_ = {0, 0, std::min(host_size.x, screen_.w), std::min(host_size.y, screen_.h)};
  } else {
    place_ = PanePlace(host_size, {screen_.w, screen_.h});
    const uint32_t v[] = {static_cast<uint32_t>(place_.x), static_cast<uint32_t>(place_.y),
                          static_cast<uint32_t>(place_.w), static_cast<uint32_t>(place_.h)};
    xcb_configure_window(x_.c(), window_,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         v);
  }
  Refresh();
}

void XWindow::Focus() {
  if (kind_ == Kind::Hosted || kind_ == Kind::Cover) return;
  xcb_set_input_focus(x_.c(), XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
  // And the window manager's own way, so that it marks the window active.
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window_;
  m.type = x_.atoms().net_active_window;
  m.data.data32[0] = 1;  // from an application
  xcb_send_event(x_.c(), 0, x_.root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
  xcb_flush(x_.c());
}

void XWindow::SetCursor(xcb_cursor_t cursor) {
  if (kind_ == Kind::Hosted) return;
  const uint32_t v[] = {cursor};
  xcb_change_window_attributes(x_.c(), window_, XCB_CW_CURSOR, v);
}

}  // namespace fjv::platform::x11
