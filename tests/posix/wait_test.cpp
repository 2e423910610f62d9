// The descriptor wait: it wakes for either descriptor, and for the deadline never before it.
#include "backends/posix/Wait.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace fjv::platform::posix {
namespace {

using Clock = std::chrono::steady_clock;

// Both ends are non-blocking and stay -1 if pipe2 fails, which is what the tests' first assertion
// looks for. The destructor closes them, so a copy would close the same descriptors twice.
struct Pipe {
  int read = -1, write = -1;
  Pipe() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
      read = ends[0];
      write = ends[1];
    }
  }
  ~Pipe() {
    ::close(read);
    ::close(write);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
};

TEST(WaitReadable, WakesAtTheDeadlineAndNotBefore) {
  Pipe x, wake;
  ASSERT_GE(x.read, 0);
  // Neither is a whole number of milliseconds: a wait that cut 2700 us down to 2 ms would return
  // 700 us early, and one that cut 300 us to 0 would not wait.
  for (const auto ahead : {std::chrono::microseconds(300), std::chrono::microseconds(2700)}) {
    const auto deadline = Clock::now() + ahead;
    EXPECT_FALSE(WaitReadable(x.read, wake.read, deadline));
    EXPECT_GE(Clock::now(), deadline) << ahead.count() << " us";
  }
  EXPECT_FALSE(WaitReadable(x.read, wake.read, Clock::now() - std::chrono::milliseconds(1))) << "one already past";
}

TEST(WaitReadable, WakesForEitherDescriptor) {
  for (const bool on_x : {true, false}) {
    Pipe x, wake;
    ASSERT_EQ(::write(on_x ? x.write : wake.write, "b", 1), 1);
    // Without a deadline it would wait for ever but for the byte.
    EXPECT_TRUE(WaitReadable(x.read, wake.read, std::nullopt)) << on_x;
    // Nothing here has read the byte, so the same end is still readable; -1 stands for the
    // descriptor left out.
    EXPECT_TRUE(WaitReadable(on_x ? x.read : -1, on_x ? -1 : wake.read, Clock::now() + std::chrono::seconds(30)))
        << on_x;
  }
}

// With both descriptors absent the wait is a plain sleep until the deadline.
TEST(WaitReadable, WithNothingToWatchStillReturns) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(2);
  EXPECT_FALSE(WaitReadable(-1, -1, deadline));
  EXPECT_GE(Clock::now(), deadline);
}

}  // namespace
}  // namespace fjv::platform::posix
