#pragma once
// The program's unit of length: positions and sizes of forms and controls are in twips.

namespace fjv::platform {

// The program counts this many twips to the pixel, on every screen.
constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounded.
int TwipsToPixels(double twips);

constexpr double PixelsToTwips(int pixels) { return pixels * double{kTwipsPerPixel}; }

}  // namespace fjv::platform
