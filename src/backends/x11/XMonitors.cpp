/*
 * Asks the server for its monitors and recognises the events that announce a change. What the
 * constructor learns decides the rest: without RandR 1.5, List falls back to the root window,
 * Watch asks for nothing and IsChange answers false. List keeps no copy, so it must be called
 * again after a change.
 */
#include "backends/x11/XMonitors.h"

#include <xcb/randr.h>

#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {

Monitors::Monitors(Connection& x) : x_(x) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x.c(), &xcb_randr_id);
  if (!ext || !ext->present) return;
  Reply<xcb_randr_query_version_reply_t> v(
      xcb_randr_query_version_reply(x.c(), xcb_randr_query_version(x.c(), 1, 5), nullptr));
  // The monitor list is RandR 1.5's.
  randr_ = v && (v->major_version > 1 || v->minor_version >= 5);
  event_base_ = ext->first_event;
}

std::vector<Rect> Monitors::List() const {
  std::vector<Rect> out;
  if (randr_) {
    Reply<xcb_randr_get_monitors_reply_t> r(
        xcb_randr_get_monitors_reply(x_.c(), xcb_randr_get_monitors(x_.c(), x_.root(), 1), nullptr));
    if (r) {
      for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& m = *it.data;
        if (m.width == 0 || m.height == 0) continue;
        const Rect place{m.x, m.y, m.width, m.height};
        if (m.primary) out.insert(out.begin(), place);
        else out.push_back(place);
      }
    }
  }
  // A failed reply ends here too, so the caller gets at least one rectangle.
  if (out.empty()) {
    const Point size = x_.screen_size();
    out.push_back({0, 0, size.x, size.y});
  }
  return out;
}

int Monitors::RefreshRate() const {
  // Tests the extension, not randr_: this request is older than 1.5, so a server without the
  // monitor list can still answer.
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(x_.c(), &xcb_randr_id);
  if (!ext || !ext->present) return 0;
  Reply<xcb_randr_get_screen_info_reply_t> r(
      xcb_randr_get_screen_info_reply(x_.c(), xcb_randr_get_screen_info(x_.c(), x_.root()), nullptr));
  return r ? r->rate : 0;
}

void Monitors::Watch() {
  if (!randr_) return;
  xcb_randr_select_input(
      x_.c(), x_.root(),
      XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE | XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
}

bool Monitors::IsChange(const xcb_generic_event_t& e) const {
  if (!randr_) return false;
  // The top bit only marks an event sent through SendEvent. With a first event of 89, types 89 and
  // 90 match; the second carries CRTC and output changes.
  const uint8_t type = e.response_type & 0x7F;
  return type == event_base_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == event_base_ + XCB_RANDR_NOTIFY;
}

}  // namespace fjv::platform::x11
