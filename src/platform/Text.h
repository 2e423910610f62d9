#pragma once
// Fonts and text: finding a font file by family name, and drawing single lines of text onto
// our surfaces without smoothing, as the displays of the time showed it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Pixels.h"

namespace fjv::platform {

// The font sizes of forms are in points on a display of 96 dots per inch.
int PointsToPixels(double points);

struct FontFile {
  std::string path;
  std::string family;     // the family the file holds
  bool scalable = true;   // false: the file holds fixed bitmap sizes only
};

// The file of `family`: the installed font of that family, else its packaged look-alike, else
// DejaVu Sans. Empty when not even DejaVu Sans can be found.
std::optional<FontFile> FindFont(const std::string& family);

class Font {
 public:
  // `pixels` is the em height. Null when no font file could be found or opened.
  static std::unique_ptr<Font> Open(const std::string& family, int pixels, bool bold = false);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontFile& file() const { return file_; }
  int Height() const;  // of a line
  int Ascent() const;  // from the line's top to the baseline
  int TextWidth(std::string_view text) const;
  // Draws `text` with the top-left corner of its line at `at`; only the letters' pixels change.
  void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const;

 private:
  struct Handle;
  Font(FontFile file, Handle* handle);
  FontFile file_;
  Handle* handle_;
};

// Breaks `text` into lines at spaces so that each line fits `width` pixels; a word wider than
// `width` stands on a line of its own. Inside a line the spaces between words stand as written.
std::vector<std::string> WrapWords(const Font& font, std::string_view text, int width);

}  // namespace fjv::platform
