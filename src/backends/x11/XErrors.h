#pragma once
// What the X server's complaints mean to the program: a request about a window of ours that has
// just gone away is nothing, one about the host's window means the host is done with the show,
// a focus request refused while a window manager (re)maps the window is tried again, anything
// else ends the run with the server's word.
#include <algorithm>
#include <array>
#include <cstdint>

namespace fjv::platform::x11 {

enum class XErrorMeaning {
  WindowGone,  // about a window of ours just destroyed: nothing to do
  HostGone,    // the host has destroyed its window: the show is over
  Retry,       // the focus asked for a window not viewable this moment: ask again when it is
  Fatal,       // the program's error: it ends
};
// `code`, `major` (the request) and `resource` as the server reports them; `host_window` 0
// when not hosted; `ours_destroyed` when `resource` is a window of ours destroyed lately.
XErrorMeaning JudgeXError(int code, int major, unsigned long resource, unsigned long host_window, bool ours_destroyed);

// The protocol's name of an error code ("BadWindow"), "an unknown error" past them.
const char* ErrorName(int code);

// Windows of ours destroyed lately: X ids are not handed out again soon.
class RecentlyDestroyed {
 public:
  void Add(uint32_t id) { ids_[next_++ % ids_.size()] = id; }
  bool Has(uint32_t id) const { return id != 0 && std::ranges::find(ids_, id) != ids_.end(); }

 private:
  std::array<uint32_t, 32> ids_{};
  unsigned next_ = 0;
};

}  // namespace fjv::platform::x11
