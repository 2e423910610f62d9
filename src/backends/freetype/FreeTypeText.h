#pragma once
// Text rasterised by FreeType from the font files fontconfig knows. A backend that draws its own
// text (the desktop, the headless display on this machine) owns one and forwards
// Backend::OpenFont to it. Neither library is loaded before the first font is asked for, so a
// show that never puts up a dialog or a box never reads a font.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/Text.h"

namespace fjv::platform::freetype {

struct FontFile {
  std::string path;
  std::string family;    // the family the file holds
  bool scalable = true;  // false: the file holds fixed bitmap sizes only
};

// Where fonts are looked for, in this order. The defaults are this machine's: fontconfig's
// installed fonts, Debian's free look-alikes of that desktop's fonts, DejaVu Sans.
struct FontPlaces {
  struct Lookalike {
    std::string family, path;
  };
  bool installed = true;  // false: fontconfig's list of installed fonts is not asked
  std::vector<Lookalike> lookalikes = {{"MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf"}};
  std::string fallback_family = "DejaVu Sans";
  std::string fallback_path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class FreeTypeText final : public TextRasteriser {
 public:
  explicit FreeTypeText(FontPlaces places = {});
  ~FreeTypeText() override;
  FreeTypeText(const FreeTypeText&) = delete;
  FreeTypeText& operator=(const FreeTypeText&) = delete;

  // Letters one bit deep, as SDL_ttf's solid rendering drew them: hinted, the pixel size the em
  // (a fixed-size font: its size whose line is nearest 1.2 ems), bold made by smearing each
  // letter a tenth of the em to the right. The font may outlive this object.
  std::unique_ptr<Font> OpenFont(const std::string& family, int pixels, bool bold) override;

  // The file of `family`: the installed font of exactly that family, else its look-alike, else
  // the fallback (installed, else at its path). Empty when not even the fallback can be found.
  std::optional<FontFile> FindFont(const std::string& family);

  // True once FreeType and fontconfig have been loaded, by the first OpenFont or FindFont.
  bool Started() const { return libraries_ != nullptr; }

  struct Libraries;  // FreeType and fontconfig as loaded, shared by the fonts

 private:
  Libraries* Start();
  FontPlaces places_;
  std::shared_ptr<Libraries> libraries_;  // shared with the fonts opened from it
};

}  // namespace fjv::platform::freetype
