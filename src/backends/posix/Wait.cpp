#include "backends/posix/Wait.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace fjv::platform::posix {
namespace {

using Clock = std::chrono::steady_clock;

// The descriptors' time-out counts whole milliseconds; the last stretch is slept to the exact
// moment instead, as the timers' deadlines ask.
constexpr auto kFinalSleep = std::chrono::microseconds(1500);

}  // namespace

void WaitReadable(int x_fd, int wake_fd, std::optional<Clock::time_point> deadline) {
  pollfd fds[2] = {{x_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  for (;;) {
    int timeout_ms = -1;
    if (deadline) {
      const auto left = *deadline - Clock::now();
      if (left <= Clock::duration::zero()) return;
      if (left <= kFinalSleep) {
        std::this_thread::sleep_until(*deadline);
        return;
      }
      timeout_ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left - kFinalSleep).count());
      if (timeout_ms < 1) timeout_ms = 1;
    }
    // With nothing to watch, look again now and then rather than never.
    if (x_fd < 0 && wake_fd < 0 && (timeout_ms < 0 || timeout_ms > 100)) timeout_ms = 100;
    // poll() passes over the entries whose descriptor is negative.
    const int n = ::poll(fds, 2, timeout_ms);
    if (n > 0) {
      // The watcher's byte only wakes the wait: the backend's pump takes the signal.
      return;
    }
    if (n == 0 && x_fd < 0 && wake_fd < 0) return;
    if (n < 0 && errno != EINTR) {
      // Nothing to watch after all: sleep to the deadline, or a little, as a last resort.
      std::this_thread::sleep_until(deadline.value_or(Clock::now() + std::chrono::milliseconds(100)));
      return;
    }
  }
}

}  // namespace fjv::platform::posix
