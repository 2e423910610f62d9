/*
 * Works out how large the program's screen is, how its pixels map to the window, and back again
 * for the pointer. A zoom is chosen first, from the option or the desktop's scale, and the
 * screen's size follows from it. PlaceFrame then sets the frame in the window, and WindowToFrame
 * needs that same placement and zoom to undo it.
 */
#include "platform/machine/Scale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/machine/WholeNumber.h"

namespace fjv::platform {
namespace {

constexpr double kBaseDpi = 96.0;

// Rounds down where C++ division rounds towards zero: -1 by 2 gives -1, not 0, so a point just
// left of or above the frame does not land on its first pixel.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

int ChooseZoom(const std::string& option, Size device_screen, double desktop_scale) {
  if (option == "fit") {
    // The tighter direction decides; a screen smaller than the show gives 0, which is raised to 1.
    const int z = std::min(device_screen.w / kShowSize.w, device_screen.h / kShowSize.h);
    return std::max(1, z);
  }
  if (!option.empty()) return static_cast<int>(ReadWholeNumber(option, {.min = 1, .max = INT_MAX}).value_or(1));
  // A fractional desktop factor is taken to the nearest whole one: pixels stay square blocks.
  if (!(desktop_scale >= 1.0)) return 1;
  // 1.25 gives 1 and 1.5 gives 2.
  return static_cast<int>(std::floor(desktop_scale + 0.5));
}

ShowScreen ChooseShowScreen(const std::string& option, Size device_screen, double desktop_scale) {
  const int zoom = ChooseZoom(option, device_screen, desktop_scale);
  const ShowScreen whole{{std::max(1, device_screen.w / zoom), std::max(1, device_screen.h / zoom)}, zoom, false};
  if (option != "fit") return whole;
  const long long w = device_screen.w, h = device_screen.h, sw = kShowSize.w, sh = kShowSize.h;
  if (w < sw || h < sh) return whole;
  // The factor is w / sw where the width is the narrower way, else h / sh.
  if (w * sh <= h * sw) {
    // The exact factor is whole here and equals the zoom, so no scaling is needed.
    if (w % sw == 0) return whole;
    // Adding half the divisor rounds to the nearest: a 640 by 480 show on a 1000 by 800 screen
    // would get 640 by 512. The products are long long so that they do not overflow an int.
    return {{kShowSize.w, static_cast<int>((2 * h * sw + w) / (2 * w))}, zoom, true};
  }
  if (h % sh == 0) return whole;
  return {{static_cast<int>((2 * w * sh + h) / (2 * h)), kShowSize.h}, zoom, true};
}

double XftScale(std::string_view resources) {
  while (!resources.empty()) {
    const auto nl = resources.find('\n');
    std::string_view line = resources.substr(0, nl);
    resources = nl == std::string_view::npos ? std::string_view{} : resources.substr(nl + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string value(Trim(line.substr(colon + 1)));
    char* end = nullptr;
    const double dpi = std::strtod(value.c_str(), &end);
    // The first Xft.dpi line decides, even when it is malformed: 0 then stands for no answer. 144
    // gives 1.5.
    if (end == value.c_str() || *end != '\0' || !(dpi > 0) || dpi > 100 * kBaseDpi) return 0;
    return dpi / kBaseDpi;
  }
  return 0;
}

double GdkScale(const char* value) {
  if (!value || !*value) return 0;
  return static_cast<double>(ReadWholeNumber(value, {.min = 1, .max = 16}).value_or(0));
}

Point FrameOrigin(Size window, Size frame, int zoom) {
  // Negative where the zoomed frame is larger than the window, which then shows its middle.
  return {(window.w - frame.w * zoom) / 2, (window.h - frame.h * zoom) / 2};
}

Point WindowToFrame(Point at, Point origin, int zoom) {
  return {FloorDiv(at.x - origin.x, zoom), FloorDiv(at.y - origin.y, zoom)};
}

HostScreen ChooseHostScreen(const std::string& option, Size window, double desktop_scale) {
  const int w = std::max(1, window.w), h = std::max(1, window.h);
  if (w >= kShowSize.w && h >= kShowSize.h) {
    const int zoom = ChooseZoom(option, {w, h}, desktop_scale);
    return {{std::max(1, w / zoom), std::max(1, h / zoom)}, zoom};
  }
  // Widen the show's own size in one direction, rounding up, until it has the window's shape.
  const long long sw = kShowSize.w, sh = kShowSize.h;
  // Adding w - 1 rounds up: a 640 by 480 show in a 300 by 400 window would get 640 by 854, from
  // 853.3.
  if (sw * h >= sh * w) return {{kShowSize.w, static_cast<int>((sw * h + w - 1) / w)}, 1};
  return {{static_cast<int>((sh * w + h - 1) / h), kShowSize.h}, 1};
}

FramePlacement PlaceFrame(Size window, Size frame, int zoom, bool shrink) {
  const bool fits = frame.w * zoom <= window.w && frame.h * zoom <= window.h;
  // An empty frame leaves here too, as its sides are divisors below.
  if (!shrink || fits || frame.w <= 0 || frame.h <= 0) {
    const Point o = FrameOrigin(window, frame, zoom);
    return {{o.x, o.y, frame.w * zoom, frame.h * zoom}, false};
  }
  const long long wx = window.w, wy = window.h, fx = frame.w, fy = frame.h;
  int w = 0, h = 0;
  if (wx * fy <= wy * fx) {
    w = window.w;
    h = static_cast<int>((2 * fy * wx + fx) / (2 * fx));
  } else {
    h = window.h;
    w = static_cast<int>((2 * fx * wy + fy) / (2 * fy));
  }
  // A very flat or narrow window can round a side to 0, and WindowToFrame divides by both.
  w = std::max(1, w);
  h = std::max(1, h);
  return {{(window.w - w) / 2, (window.h - h) / 2, w, h}, true};
}

Point WindowToFrame(Point at, const FramePlacement& placed, Size frame, int zoom) {
  if (!placed.scaled) return WindowToFrame(at, {placed.area.x, placed.area.y}, zoom);
  // Multiplies before dividing to keep the precision: a frame 640 wide shown 320 wide turns offset
  // 10 into 20.
  return {FloorDiv((at.x - placed.area.x) * frame.w, placed.area.w),
          FloorDiv((at.y - placed.area.y) * frame.h, placed.area.h)};
}

std::string X11DisplayName(std::string_view display) {
  const auto colon = display.rfind(':');
  if (colon == std::string_view::npos) return std::string(display);
  // Searching from the last colon spares dots in the host's name: a.b:0.1 becomes a.b:0, without
  // the screen number.
  const auto dot = display.find('.', colon);
  return std::string(display.substr(0, dot));
}

}  // namespace fjv::platform
