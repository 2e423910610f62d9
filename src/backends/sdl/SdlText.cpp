/*
 * Finds a font file for a family name and draws text with it through SDL_ttf. OpenFont asks
 * FindFont for a file, and the file's scalable flag decides whether the pixel size is passed
 * straight on or a bitmap size is searched for. The font object it returns owns both the SDL_ttf
 * handle and one TTF_Init call, and gives both back when destroyed.
 */
#include "backends/sdl/SdlText.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
// After fontconfig.h, which it needs.
#include <fontconfig/fcfreetype.h>
#include <strings.h>
#include <sys/stat.h>

#include <cmath>

namespace fjv::platform::sdl {
namespace {

// Bitmap fonts are chosen by the height of their lines, which is the em plus the room the
// font keeps above its capitals for accents.
constexpr double kLinePerEm = 1.2;

// Pairs a requested family with a file to try when fontconfig has no font of that name; FindFont
// picks up new table entries by itself.
struct Lookalike {
  const char* family;
  const char* path;
};
// Where Debian's packages put free look-alikes of the fonts of that desktop.
constexpr Lookalike kLookalikes[] = {
    {"MS Sans Serif", "/usr/share/wine/fonts/ms_sans_serif.ttf"},
};
constexpr const char* kFallbackFamily = "DejaVu Sans";
constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// stat follows symbolic links, so a link to a regular file counts; a directory or a missing path
// does not.
bool IsFile(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// A font may carry several family names, so each is compared, ignoring case, until fontconfig
// reports no more.
bool HasFamily(FcPattern* p, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (::strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

// The path belongs to the pattern and is copied here, so callers may destroy the pattern
// afterwards. `family` is recorded as given, not read from the pattern.
std::optional<FontFile> FromPattern(FcPattern* p, const std::string& family) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcBool scalable = FcTrue;
  FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
  return FontFile{reinterpret_cast<const char*>(file), family, scalable == FcTrue};
}

// The installed font of exactly this family; fontconfig's substitutes do not count.
std::optional<FontFile> Installed(const std::string& family) {
  FcPattern* want = FcPatternCreate();
  if (!want) return std::nullopt;
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // FcFontMatch expects both substitutions to have been applied to the pattern first.
  FcConfigSubstitute(nullptr, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(nullptr, want, &result);
  FcPatternDestroy(want);
  if (!got) return std::nullopt;
  std::optional<FontFile> out;
  // FcFontMatch returns the nearest font even when the family is not installed, so the name has to
  // be checked.
  if (HasFamily(got, family)) out = FromPattern(got, family);
  FcPatternDestroy(got);
  // Fontconfig may still list a file that has since been removed; dropping it lets FindFont go on
  // to its next choice.
  if (out && !IsFile(out->path.c_str())) out.reset();
  return out;
}

// Reads the first face of the file directly, so the font need not be known to fontconfig's
// configuration.
std::optional<FontFile> AtPath(const char* path, const std::string& family) {
  if (!IsFile(path)) return std::nullopt;
  int count = 0;
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path), 0, nullptr, &count);
  if (!p) return std::nullopt;
  std::optional<FontFile> out = FromPattern(p, family);
  FcPatternDestroy(p);
  return out;
}

}  // namespace

std::optional<FontFile> FindFont(const std::string& family) {
  if (auto f = Installed(family)) return f;
  for (const Lookalike& l : kLookalikes)
    if (::strcasecmp(l.family, family.c_str()) == 0)
      if (auto f = AtPath(l.path, family)) return f;
  // From here on the result carries the fallback's name, not the requested one.
  if (auto f = Installed(kFallbackFamily)) return f;
  return AtPath(kFallbackPath, kFallbackFamily);
}

namespace {

class TtfFont final : public Font {
 public:
  TtfFont(TTF_Font* font, bool scalable) : font_(font), scalable_(scalable) {}
  ~TtfFont() override {
    // The font must be closed first: the last TTF_Quit shuts down the library it depends on.
    TTF_CloseFont(font_);
    TTF_Quit();
  }
  TtfFont(const TtfFont&) = delete;
  TtfFont& operator=(const TtfFont&) = delete;

  bool Scalable() const override { return scalable_; }
  int Height() const override { return TTF_FontHeight(font_); }
  int Ascent() const override { return TTF_FontAscent(font_); }

  int TextWidth(std::string_view text) const override {
    if (text.empty()) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string s(text);
    if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const override {
    if (text.empty()) return;
    const std::string str(text);
    // The white is arbitrary: only the palette indices are read, and the loop below writes `c`.
    SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font_, str.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return;
    // With text 50 wide at x = 10 and a clip starting at x = 30, area.x is 30: reading starts at
    // glyph column 20, writing at dst[0].
    const Rect area = Rect{at.x, at.y, glyphs->w, glyphs->h}.intersected(clip).intersected(s.bounds());
    SDL_LockSurface(glyphs);
    s.Reserve(area);
    // A solid rendering holds palette indices: 0 is the background, anything else a letter.
    for (int y = area.y; y < area.bottom(); ++y) {
      const auto* src = static_cast<const unsigned char*>(glyphs->pixels) +
                        static_cast<std::ptrdiff_t>(y - at.y) * glyphs->pitch;
      Color* dst = s.at(area.x, y);
      for (int x = area.x; x < area.right(); ++x)
        if (src[x - at.x] != 0) dst[x - area.x] = c;
    }
    SDL_UnlockSurface(glyphs);
    SDL_FreeSurface(glyphs);
  }

 private:
  TTF_Font* font_;
  bool scalable_;
};

}  // namespace

std::unique_ptr<Font> TtfText::OpenFont(const std::string& family, int pixels, bool bold) {
  std::optional<FontFile> file = FindFont(family);
  if (!file) return nullptr;
  // TTF_Init calls are counted, so each success needs one TTF_Quit: below if no font opens,
  // otherwise in the font's destructor.
  if (TTF_Init() != 0) return nullptr;
  TTF_Font* font = nullptr;
  if (file->scalable) {
    // At SDL_ttf's 72 dots per inch a point is a pixel.
    font = TTF_OpenFont(file->path.c_str(), pixels);
  } else {
    // Here the size argument picks one of the file's bitmap sizes by its index.
    const double want = pixels * kLinePerEm;
    int best = -1;
    double best_miss = 0;
    int last_height = -1;
    for (int i = 0; i < 32; ++i) {
      TTF_Font* f = TTF_OpenFont(file->path.c_str(), i);
      if (!f) break;
      const int h = TTF_FontHeight(f);
      TTF_CloseFont(f);
      if (h == last_height) break;  // indices past the last size give the last size again
      last_height = h;
      const double miss = std::fabs(h - want);
      // For 10 pixels `want` is 12; heights 10, 13 and 16 miss by 2, 1 and 4, so index 1 wins. On
      // a tie the lower index stays.
      if (best < 0 || miss < best_miss) {
        best = i;
        best_miss = miss;
      }
    }
    if (best >= 0) font = TTF_OpenFont(file->path.c_str(), best);
  }
  if (!font) {
    TTF_Quit();
    return nullptr;
  }
  // The bold look is made by SDL_ttf from the same file; FindFont is not asked for a bold face.
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return std::make_unique<TtfFont>(font, file->scalable);
}

}  // namespace fjv::platform::sdl
