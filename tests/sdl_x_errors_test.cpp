// What an X error means: a window of ours just destroyed, the host's window gone, or the end.
#include <gtest/gtest.h>

#include <X11/X.h>

#include "backends/sdl/SdlXErrors.h"

namespace fjv::platform::sdl {
namespace {

// Only a bad window, drawable or match can be survived, and then only if one of our windows was
// just destroyed or the host's window is concerned. Other codes are fatal even in those
// circumstances, as the BadGC and BadAlloc rows show.
TEST(SdlXErrors, OnlyAWindowJustGoneIsForgiven) {
  using M = XErrorMeaning;
  // The numbers only have to differ from each other and from 0.
  constexpr unsigned long kHost = 0x600001, kOther = 0x400007;
  struct Case {
    const char* what;
    int code;
    unsigned long resource;
    // 0 when the program runs under no host.
    unsigned long host;
    bool ours_destroyed;
    M meaning;
  };
  // Under a host, the resource settles whose window has gone: BadWindow on kHost, or on 0, means
  // HostGone, while BadWindow on kOther with ours_destroyed set means WindowGone. The same error
  // on kOther with no host and nothing destroyed is Fatal.
  const Case cases[] = {
      {"a message for a dialog just closed", BadWindow, kOther, 0, true, M::WindowGone},
      {"a frame drawn into a window just closed", BadDrawable, kOther, 0, true, M::WindowGone},
      {"the focus given to a window just closed", BadMatch, kOther, 0, true, M::WindowGone},
      {"a window that was never ours", BadWindow, kOther, 0, false, M::Fatal},
      {"a drawable that was never ours", BadDrawable, kOther, 0, false, M::Fatal},
      {"a bad graphics context", BadGC, kOther, 0, false, M::Fatal},
      {"a bad graphics context of a window just closed", BadGC, kOther, 0, true, M::Fatal},
      {"no memory on the server", BadAlloc, 0, 0, false, M::Fatal},
      {"access refused", BadAccess, kOther, 0, false, M::Fatal},
      {"the host's window destroyed", BadWindow, kHost, kHost, false, M::HostGone},
      {"drawing into the host's window destroyed", BadDrawable, kHost, kHost, false, M::HostGone},
      {"a mismatch on the host's window", BadMatch, kHost, kHost, false, M::HostGone},
      {"a window named by no one, under a host", BadWindow, 0, kHost, false, M::HostGone},
      {"a window of ours just closed, under a host", BadWindow, kOther, kHost, true, M::WindowGone},
      {"no memory on the server, under a host", BadAlloc, 0, kHost, false, M::Fatal},
      {"a bad value, under a host", BadValue, kOther, kHost, false, M::Fatal},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgeXError(c.code, c.resource, c.host, c.ours_destroyed), c.meaning) << c.what;
}

}  // namespace
}  // namespace fjv::platform::sdl
