#pragma once
// When a window system that says nothing of its frames (X) is sent what changed. A transition's
// steps come every 5 ms, faster than any screen shows them: a change is held back while another
// comes within the same frame of the screen, and goes out with it, or at the latest just before
// the program waits past that frame. The copies keep their moments; only what reaches the screen
// is gathered, and never later than one frame.
#include <optional>

namespace fjv::platform {

class FramePacer {
 public:
  // `refresh_hz` of the screen shown on; 0 where it is not known (60 then).
  explicit FramePacer(int refresh_hz = 0);

  // A change at `now` (milliseconds): true when it goes out at once.
  bool SendNow(long long now) const { return !last_ || now - *last_ >= period_ms_; }
  // With changes held, before a wait until `deadline` (none: until input comes): true when they
  // go out now, the next chance coming too late for this frame.
  bool SendBeforeWait(std::optional<long long> deadline) const {
    return !deadline || !last_ || *deadline - *last_ >= period_ms_;
  }
  void Sent(long long now) { last_ = now; }
  long long period_ms() const { return period_ms_; }

 private:
  long long period_ms_;
  std::optional<long long> last_;
};

}  // namespace fjv::platform
