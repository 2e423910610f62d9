// Long runs: the show's memory in use is the same at the start of every cycle.
#include <gtest/gtest.h>

#include <malloc.h>

#include "app/Launcher.h"

#include "support/Harness.h"

namespace fjv {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(Soak, HeapInUseDoesNotGrowFromCycleToCycle) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's allocator keeps its own books";
  constexpr long long kCycle = 155365;  // from one slide of picture 1 to the next
  constexpr int kCycles = 25;
  platform::HeadlessBackend backend(testing::Headless({.until = 2000 + kCycles * kCycle + 1}));
  platform::Trace trace;
  std::vector<std::size_t> in_use;
  in_use.reserve(kCycles + 2);  // the measurement itself must not allocate during the run
  trace.SetObserver([&](const platform::TraceEvent& e) {
    if (e.ev == "scene" && e.str("name") == "SceneIn56") in_use.push_back(mallinfo2().uordblks);
  });
  EXPECT_EQ(RunProgram(backend, {"/S"}, trace).status, 0);
  ASSERT_EQ(in_use.size(), static_cast<std::size_t>(kCycles + 1));
  // The first cycle may still fill caches (the font, the decoder); from the second on nothing grows.
  for (std::size_t i = 2; i < in_use.size(); ++i)
    EXPECT_EQ(in_use[i], in_use[1]) << "cycle " << i << ": "
                                    << static_cast<long long>(in_use[i]) - static_cast<long long>(in_use[1]);
}

}  // namespace
}  // namespace fjv
