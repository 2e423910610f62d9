#include "backends/x11/XInstance.h"

#include <cstring>

#include "platform/machine/Output.h"
#include "backends/x11/XConnection.h"

namespace fjv::platform::x11 {

std::string InstanceSelectionName(unsigned uid, unsigned long host) {
  std::string name = "_FJORDVUE_INSTANCE_U" + std::to_string(uid);
  // The host's settings preview and the saver itself may run side by side.
  if (host) name += "_W" + std::to_string(host);
  return name;
}

InstanceSelection::~InstanceSelection() {
  if (owner_ != XCB_WINDOW_NONE && !x_.lost()) xcb_destroy_window(x_.c(), owner_);
}

bool InstanceSelection::Acquire(const std::string& name) {
  xcb_connection_t* c = x_.c();
  Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr));
  if (!atom) {
    WriteErr("fjordvue: the one-copy lock cannot be made: the X server did not name the selection\n");
    return true;
  }
  if (owner_ == XCB_WINDOW_NONE) {
    owner_ = xcb_generate_id(c);
    const uint32_t override_redirect[] = {1};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner_, x_.root(), -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, override_redirect);
  }
  // Looking and taking under one grab: two copies starting together cannot both find it free.
  xcb_grab_server(c);
  Reply<xcb_get_selection_owner_reply_t> held(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr));
  const bool free = held && held->owner == XCB_WINDOW_NONE;
  if (free) xcb_set_selection_owner(c, owner_, atom->atom, XCB_CURRENT_TIME);
  xcb_ungrab_server(c);
  if (!free) return !held;  // no answer: the lock could not be looked at, the program runs
  Reply<xcb_get_selection_owner_reply_t> now(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr));
  if (!now || now->owner != owner_) {
    WriteErr("fjordvue: the one-copy lock cannot be made: the X server did not give the selection\n");
  }
  return true;
}

}  // namespace fjv::platform::x11
