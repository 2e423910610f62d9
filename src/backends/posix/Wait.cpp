#include "backends/posix/Wait.h"

#include <poll.h>

#include <cerrno>
#include <ctime>
#include <thread>

namespace fjv::platform::posix {
namespace {

using Clock = std::chrono::steady_clock;

// With nothing to watch, the wait looks again this often rather than never.
constexpr auto kBlindWait = std::chrono::milliseconds(100);

timespec Span(Clock::duration d) {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(d);
  return {static_cast<std::time_t>(s.count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(d - s).count())};
}

}  // namespace

bool WaitReadable(int x_fd, int wake_fd, std::optional<Clock::time_point> deadline) {
  pollfd fds[2] = {{x_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  const bool blind = x_fd < 0 && wake_fd < 0;
  for (;;) {
    // The kernel's time-out is as fine as a sleep's: one wake-up, at the deadline itself.
    std::optional<Clock::duration> left;
    if (deadline) {
      left = *deadline - Clock::now();
      if (*left <= Clock::duration::zero()) return false;
    }
    if (blind && (!left || *left > kBlindWait)) left = kBlindWait;
    timespec span{};
    if (left) span = Span(*left);
    // ppoll() passes over the entries whose descriptor is negative.
    const int n = ::ppoll(fds, 2, left ? &span : nullptr, nullptr);
    if (n > 0) {
      // The watcher's byte only wakes the wait: the backend's pump takes the signal.
      return true;
    }
    if (n == 0 && blind) return false;
    if (n < 0 && errno != EINTR) {
      // Nothing to watch after all: sleep to the deadline, or a little, as a last resort.
      std::this_thread::sleep_until(deadline.value_or(Clock::now() + kBlindWait));
      return false;
    }
  }
}

}  // namespace fjv::platform::posix
