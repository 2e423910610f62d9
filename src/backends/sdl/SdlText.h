#pragma once
// Text rasterised by SDL_ttf from the font files fontconfig knows, for the desktop and, handed
// over by the launcher, for the headless display on this machine.
#include <memory>
#include <optional>
#include <string>

#include "platform/Text.h"

namespace fjv::platform::sdl {

struct FontFile {
  std::string path;
  std::string family;     // the family the file holds
  bool scalable = true;   // false: the file holds fixed bitmap sizes only
};

// The file of `family`: the installed font of that family, else its packaged look-alike, else
// DejaVu Sans. Empty when not even DejaVu Sans can be found.
std::optional<FontFile> FindFont(const std::string& family);

class TtfText final : public TextRasteriser {
 public:
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;
};

}  // namespace fjv::platform::sdl
