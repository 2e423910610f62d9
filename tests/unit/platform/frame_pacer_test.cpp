// When the changes of a window go out to a window system that says nothing of its frames: held
// back while more come within a frame, never later than a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/machine/FramePacer.h"

namespace fjv::platform {
namespace {

struct Sent {
  std::vector<long long> at;  // the moments something went out
  long long worst_delay = 0;  // the longest a change waited
};

// A transition of `steps` steps, one every `interval` ms from 1000, each a change followed by a
// wait for the next step; after the last, a wait for `after` (none: for input).
Sent Play(FramePacer& pacer, int steps, int interval, std::optional<long long> after) {
  Sent out;
  std::optional<long long> held;  // the moment of the oldest change held back
  const auto send = [&](long long now) {
    out.at.push_back(now);
    out.worst_delay = std::max(out.worst_delay, now - *held);
    held.reset();
    pacer.Sent(now);
  };
  for (int i = 0; i < steps; ++i) {
    const long long now = 1000 + static_cast<long long>(i) * interval;
    if (!held) held = now;
    if (pacer.SendNow(now)) send(now);
    const bool last = i + 1 == steps;
    const std::optional<long long> deadline = last ? (after ? std::optional(now + *after) : std::nullopt)
                                                   : std::optional(now + interval);
    if (held && pacer.SendBeforeWait(deadline)) send(now);
  }
  EXPECT_FALSE(held) << "a change still held when the program waits for input or long";
  return out;
}

TEST(FramePacer, GathersStepsWithinAFrameAndDelaysNoneByMore) {
  struct Case {
    int refresh_hz, interval;
    std::size_t sends;  // for 41 steps, the slide's
  };
  const Case cases[] = {
      {60, 5, 15},   // every third step goes out, and the last
      {0, 5, 15},    // a screen that does not say: 60 a second
      {60, 1, 4},    // every fifteenth, and the last
      {60, 20, 41},  // steps slower than the screen: each at once
      {60, 16, 41},  // a step a frame
      {144, 5, 41},  // a screen faster than the steps
      {30, 5, 8},    // every sixth, and the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.refresh_hz << " Hz, a step every " << c.interval << " ms");
    FramePacer pacer(c.refresh_hz);
    const Sent s = Play(pacer, 41, c.interval, 2000);
    EXPECT_EQ(s.at.size(), c.sends);
    EXPECT_LT(s.worst_delay, pacer.period_ms());
    EXPECT_EQ(s.at.front(), 1000) << "the first change after a rest goes out at once";
    EXPECT_EQ(s.at.back(), 1000 + 40LL * c.interval) << "the last step goes out before the hold";
  }
}

TEST(FramePacer, AWaitForInputSendsWhatIsHeld) {
  FramePacer pacer(60);
  pacer.Sent(1000);
  EXPECT_FALSE(pacer.SendNow(1005));
  EXPECT_TRUE(pacer.SendBeforeWait(std::nullopt));
  EXPECT_FALSE(pacer.SendBeforeWait(1010)) << "the next step comes within the frame";
  EXPECT_TRUE(pacer.SendBeforeWait(1016)) << "the next step comes after the frame";
  const Sent s = Play(pacer, 3, 5, std::nullopt);
  EXPECT_EQ(s.at.back(), 1010);
}

}  // namespace
}  // namespace fjv::platform
