/*
 * Opens the font on first request and remembers a failure, so no later call retries.
 */
#include "platform/forms/ControlFont.h"

namespace fjv::platform {

const Font* ControlFont::get(Backend& backend) {
  if (!tried_) {
    tried_ = true;
    font_ = backend.OpenFont(settings_.name, PointsToPixels(settings_.points), settings_.bold);
  }
  return font_.get();
}

}  // namespace fjv::platform
