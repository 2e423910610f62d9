// Which window systems the desktop show tries, and in what order.
#include <gtest/gtest.h>

#include "app/WindowSystem.h"

namespace fjv {
namespace {

TEST(WindowSystems, TheChoiceFollowsTheOptionTheHostAndTheNamedDisplays) {
  using W = WindowSystem;
  struct Case {
    const char* option;
    bool hosted, wayland, x11;
    std::vector<W> order;
  };
  const Case cases[] = {
      {"", false, true, true, {W::Wayland, W::X11}},  // Xwayland beside the compositor
      {"", false, true, false, {W::Wayland}},
      {"", false, false, true, {W::X11}},
      {"", false, false, false, {W::Wayland}},  // the compositor's default name
      {"", true, true, true, {W::X11}},         // a host's window is an X window
      {"x11", false, true, true, {W::X11}},
      {"wayland", false, false, true, {W::Wayland}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowSystemsToTry(c.option, c.hosted, c.wayland, c.x11), c.order)
        << "'" << c.option << "' hosted " << c.hosted << " wayland " << c.wayland << " x11 " << c.x11;
}

}  // namespace
}  // namespace fjv
