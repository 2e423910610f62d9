// What an X error means: a window of ours just destroyed, the host's window gone, a focus asked
// for a moment too early, or the end; and how one is said.
#include <gtest/gtest.h>

#include <xcb/xproto.h>

#include <string>

#include "backends/x11/XConnection.h"
#include "backends/x11/XErrors.h"

namespace fjv::platform::x11 {
namespace {

TEST(XErrors, OnlyAWindowJustGoneIsForgiven) {
  using M = XErrorMeaning;
  // kHost is the one id passed as the host in these rows. The rows with host 0 run without a host,
  // so none of them may come out as HostGone.
  constexpr unsigned long kHost = 0x600001, kOther = 0x400007;
  constexpr int kDraw = XCB_PUT_IMAGE, kFocus = XCB_SET_INPUT_FOCUS;
  struct Case {
    const char* what;
    int code;
    int request;
    unsigned long resource;
    unsigned long host;
    bool ours_destroyed;
    M meaning;
  };
  // Neighbouring rows differ in one field to pin down what decides. A focus request that fails
  // with XCB_MATCH on kOther is Retry while nothing of ours was destroyed, and WindowGone once
  // ours_destroyed is true. Under a host, a window error on kOther with ours_destroyed set stays
  // WindowGone, so the host is not blamed for it.
  const Case cases[] = {
      {"a message for a dialog just closed", XCB_WINDOW, kDraw, kOther, 0, true, M::WindowGone},
      {"a frame drawn into a window just closed", XCB_DRAWABLE, kDraw, kOther, 0, true, M::WindowGone},
      {"the focus given to a window just closed", XCB_MATCH, kFocus, kOther, 0, true, M::WindowGone},
      {"a window that was never ours", XCB_WINDOW, kDraw, kOther, 0, false, M::Fatal},
      {"a drawable that was never ours", XCB_DRAWABLE, kDraw, kOther, 0, false, M::Fatal},
      {"a bad graphics context", XCB_G_CONTEXT, kDraw, kOther, 0, false, M::Fatal},
      {"a bad graphics context of a window just closed", XCB_G_CONTEXT, kDraw, kOther, 0, true, M::Fatal},
      {"no memory on the server", XCB_ALLOC, kDraw, 0, 0, false, M::Fatal},
      {"access refused", XCB_ACCESS, kDraw, kOther, 0, false, M::Fatal},
      {"the host's window destroyed", XCB_WINDOW, kDraw, kHost, kHost, false, M::HostGone},
      {"drawing into the host's window destroyed", XCB_DRAWABLE, kDraw, kHost, kHost, false, M::HostGone},
      {"a mismatch on the host's window", XCB_MATCH, kDraw, kHost, kHost, false, M::HostGone},
      {"a window named by no one, under a host", XCB_WINDOW, kDraw, 0, kHost, false, M::HostGone},
      {"a window of ours just closed, under a host", XCB_WINDOW, kDraw, kOther, kHost, true, M::WindowGone},
      {"no memory on the server, under a host", XCB_ALLOC, kDraw, 0, kHost, false, M::Fatal},
      {"the focus on a window a window manager is mapping again", XCB_MATCH, kFocus, kOther, 0, false, M::Retry},
      {"the focus on a window just closed", XCB_MATCH, kFocus, kOther, 0, true, M::WindowGone},
      {"a bad value in a focus request", XCB_VALUE, kFocus, kOther, 0, false, M::Fatal},
      {"a bad value, under a host", XCB_VALUE, kDraw, kOther, kHost, false, M::Fatal},
  };
  // All rows share this one assertion, so the text in what is needed to tell which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(JudgeXError(c.code, c.request, c.resource, c.host, c.ours_destroyed), c.meaning) << c.what;
}

// Every error the server can send, core or an extension's, is said with its name and numbers:
// never a bare colon or empty parentheses where the cause belongs.
TEST(XErrors, EveryErrorIsSaidWithItsCause) {
  // The error code is an eight-bit field, so 0 to 255 covers each value it can hold, named or not.
  for (int code = 0; code < 256; ++code) {
    // Zeroing the struct sets the minor code to 0. With XCB_CREATE_WINDOW, which is 1, that gives
    // the "request 1.0" expected below.
    xcb_generic_error_t e{};
    e.error_code = static_cast<uint8_t>(code);
    e.major_code = XCB_CREATE_WINDOW;
    e.resource_id = 0x600001;
    const std::string said = Connection::Describe(e);
    // This must stop the test: an empty name would match at position 0 of any text, and the prefix
    // check below would pass without proving anything.
    ASSERT_FALSE(std::string(ErrorName(code)).empty()) << code;
    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(said.rfind(ErrorName(code), 0), 0u) << said;
    EXPECT_NE(said.find("error " + std::to_string(code) + ", request 1.0, resource 0x600001"), std::string::npos)
        << said;
    EXPECT_EQ(said.find("()"), std::string::npos) << said;
    EXPECT_NE(said.back(), ':') << said;
  }
}

}  // namespace
}  // namespace fjv::platform::x11
