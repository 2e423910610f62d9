#pragma once
// The show in a web page: one canvas of the screen's size, the page's clock and input, waits that
// give the browser its turn. The windows are composed, frames and all, by a headless display the
// backend keeps, so a dialog looks in the page exactly as on that display; what changes on it is
// put on the canvas.
#include <memory>
#include <string>

#include "platform/machine/Backend.h"
#include "platform/machine/Text.h"

namespace fjv::platform {

struct WebOptions {
  std::shared_ptr<TextRasteriser> text;
  std::string program_dir;
};

// Null, with `error` set, where there is no page to play in (under Node).
std::unique_ptr<Backend> MakeWebBackend(WebOptions options, std::string* error);

}  // namespace fjv::platform
