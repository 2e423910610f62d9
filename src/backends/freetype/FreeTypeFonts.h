#pragma once
// Fonts found through fontconfig and rasterised by FreeType into plain pixels: what the text
// module is made of, and what FreeTypeText draws with. Neither library is started before the
// first font is asked for.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pixels/Color.h"
#include "pixels/Rect.h"
#include "backends/freetype/TextModule.h"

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

// One font at one size, as Font (platform/machine/Text.h) describes it, drawing onto a canvas.
class FreeTypeFace {
 public:
  virtual ~FreeTypeFace() = default;
  virtual bool Scalable() const = 0;
  virtual int Height() const = 0;
  virtual int Ascent() const = 0;
  virtual int TextWidth(std::string_view text) const = 0;
  virtual void Draw(std::string_view text, pixels::Point at, pixels::Color c, const pixels::Rect& clip,
                    const FjvTextCanvas& canvas) const = 0;
};

class FreeTypeFonts {
 public:
  explicit FreeTypeFonts(FontPlaces places = {});
  ~FreeTypeFonts();
  FreeTypeFonts(const FreeTypeFonts&) = delete;
  FreeTypeFonts& operator=(const FreeTypeFonts&) = delete;

  // Letters one bit deep, as SDL_ttf's solid rendering drew them: hinted, the pixel size the em
  // (a fixed-size font: its size whose line is nearest 1.2 ems), bold made by smearing each
  // letter a tenth of the em to the right. The face may outlive this object.
  std::unique_ptr<FreeTypeFace> OpenFace(const std::string& family, int pixels, bool bold);

  // The file of `family`: the installed font of exactly that family, else its look-alike, else
  // the fallback (installed, else at its path). Empty when not even the fallback can be found.
  std::optional<FontFile> FindFont(const std::string& family);

  // True once FreeType and fontconfig have been loaded, by the first OpenFace or FindFont.
  bool Started() const { return libraries_ != nullptr; }

  struct Libraries;  // FreeType and fontconfig as loaded, shared by the faces

 private:
  Libraries* Start();
  FontPlaces places_;
  std::shared_ptr<Libraries> libraries_;  // shared with the faces opened from it
};

}  // namespace fjv::platform::freetype
