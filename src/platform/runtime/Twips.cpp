/*
 * Converts lengths in twips to the nearest whole pixel, with halves going away from zero.
 */
#include "platform/runtime/Twips.h"

#include <cmath>

namespace fjv::platform {

int TwipsToPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

}  // namespace fjv::platform
