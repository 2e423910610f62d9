#pragma once
// How the program's logical screen sits on the real one: the whole zoom factor, where a window's
// pixels start inside it, and the way back from the pointer's position to the program's pixels.
#include <string>
#include <string_view>

#include "platform/machine/Pixels.h"

namespace fjv::platform {

// The show's own size, which a zoom must leave room for.
constexpr Size kShowSize{641, 481};

// The whole zoom for `option` ("" follows the desktop's scale factor, a whole number is taken as
// it is, "fit" is the largest whole factor at which the show still fits `device_screen`).
// `desktop_scale` is 0 when the desktop states none. Always at least 1.
int ChooseZoom(const std::string& option, Size device_screen, double desktop_scale);

// The show's logical screen on a device screen of `device_screen` pixels and how it is drawn
// there. "fit" takes the largest factor, whole or not, at which the show's 641 x 481 still fits:
// at a whole one the logical screen is the device's divided by it, each pixel a zoom x zoom
// block; at any other the logical screen keeps the device's shape with the show filling its
// narrower way (641 wide or 481 high, the other rounded), and is drawn smoothly over the whole
// device screen (`smooth`, `zoom` the whole factor below). Other options are ChooseZoom's.
struct ShowScreen {
  Size logical;
  int zoom = 1;
  bool smooth = false;
};
ShowScreen ChooseShowScreen(const std::string& option, Size device_screen, double desktop_scale);

// The scale factor that an X resource string ("Xft.dpi: 192" among other lines) asks for;
// 0 when it has none.
double XftScale(std::string_view resources);

// The desktop's whole scale factor for X programs from GDK_SCALE, 0 when unset or not a
// whole number.
double GdkScale(const char* value);

// Top-left corner, in window pixels, of a frame of `frame` logical pixels shown `zoom` times
// larger and centred in a window of `window` pixels.
Point FrameOrigin(Size window, Size frame, int zoom);

// The logical pixel under window pixel `at`; outside the frame the numbers run on (negative to
// the left and above it).
Point WindowToFrame(Point at, Point origin, int zoom);

// The screen the show sees in a host's window of `window` pixels, and the whole zoom it is drawn
// at. A window that holds the show gets the full-screen rules (`ChooseZoom`); a smaller one (a
// settings preview) gets the smallest screen of the window's shape that still holds the show,
// drawn scaled down to the window.
struct HostScreen {
  Size logical;
  int zoom = 1;
};
HostScreen ChooseHostScreen(const std::string& option, Size window, double desktop_scale);

// Where a frame of `frame` logical pixels lands in a window of `window` pixels: `zoom` times
// larger and centred; or, when `shrink` is allowed and that does not fit, scaled down to the
// largest size of the frame's shape that fits, centred (`scaled` set).
struct FramePlacement {
  Rect area;
  bool scaled = false;
};
FramePlacement PlaceFrame(Size window, Size frame, int zoom, bool shrink);

// The logical pixel under window pixel `at` for a placement made by PlaceFrame.
Point WindowToFrame(Point at, const FramePlacement& placed, Size frame, int zoom);

// The name of an X display without its screen number (":1.0" and ":1" are the same display).
std::string X11DisplayName(std::string_view display);

}  // namespace fjv::platform
