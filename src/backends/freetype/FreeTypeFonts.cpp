#include "backends/freetype/FreeTypeFonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
// After fontconfig.h and FreeType's headers, which it needs.
#include <fontconfig/fcfreetype.h>
#include <strings.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace fjv::platform::freetype {

struct FreeTypeFonts::Libraries {
  FT_Library freetype = nullptr;
  FcConfig* fonts = nullptr;  // null when fontconfig could not load: only the packaged paths are known
  Libraries() = default;
  Libraries(const Libraries&) = delete;
  Libraries& operator=(const Libraries&) = delete;
  ~Libraries() {
    if (fonts) FcConfigDestroy(fonts);
    if (freetype) FT_Done_FreeType(freetype);
  }
};

namespace {

using Libraries = FreeTypeFonts::Libraries;
using pixels::Color;
using pixels::Point;
using pixels::Rect;

// Bitmap fonts are chosen by the height of their lines, which is the em plus the room the
// font keeps above its capitals for accents.
constexpr double kLinePerEm = 1.2;

// FreeType's 26.6 fixed point to whole pixels.
int Floor26(FT_Pos v) { return static_cast<int>((v & -64) / 64); }
int Ceil26(FT_Pos v) { return Floor26(v + 63); }

bool IsFile(const char* path) {
  struct stat st {};
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool HasFamily(FcPattern* p, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(p, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (::strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

std::optional<FontFile> FromPattern(FcPattern* p, const std::string& family) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcBool scalable = FcTrue;
  FcPatternGetBool(p, FC_SCALABLE, 0, &scalable);
  return FontFile{reinterpret_cast<const char*>(file), family, scalable == FcTrue};
}

// The installed font of exactly this family; fontconfig's substitutes do not count.
std::optional<FontFile> Installed(FcConfig* config, const std::string& family) {
  if (!config) return std::nullopt;
  FcPattern* want = FcPatternCreate();
  if (!want) return std::nullopt;
  FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(config, want, FcMatchPattern);
  FcDefaultSubstitute(want);
  FcResult result = FcResultNoMatch;
  FcPattern* got = FcFontMatch(config, want, &result);
  FcPatternDestroy(want);
  if (!got) return std::nullopt;
  std::optional<FontFile> out;
  if (HasFamily(got, family)) out = FromPattern(got, family);
  FcPatternDestroy(got);
  if (out && !IsFile(out->path.c_str())) out.reset();
  return out;
}

std::optional<FontFile> AtPath(const char* path, const std::string& family) {
  if (!IsFile(path)) return std::nullopt;
  int count = 0;
  FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path), 0, nullptr, &count);
  if (!p) return std::nullopt;
  std::optional<FontFile> out = FromPattern(p, family);
  FcPatternDestroy(p);
  return out;
}

// The next code point of UTF-8 `s` from `i`, which it moves past it; U+FFFD for a broken sequence.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i++);
  int more = 0;
  char32_t c = 0;
  if (b < 0x80) return b;
  if ((b & 0xE0) == 0xC0) {
    more = 1;
    c = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    more = 2;
    c = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    more = 3;
    c = b & 0x07;
  } else {
    return 0xFFFD;
  }
  for (; more > 0; --more) {
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return 0xFFFD;
  return c;
}

// One letter as the font draws it: the box the layout reserves for it, and its pixels (one byte
// each, non-zero where the letter is) with their own offset from the pen.
struct Glyph {
  int box_left = 0, box_top = 0, box_width = 0, box_rows = 0;
  FT_Pos advance = 0;  // 26.6
  int left = 0, top = 0, width = 0, rows = 0;
  std::vector<std::uint8_t> pixels;
};

// Where each letter of a line goes, and the box the whole line covers (relative to the pen's
// start on the line's top).
struct Layout {
  struct Placed {
    const Glyph* glyph;
    int x;  // whole pixels from the pen's start
  };
  std::vector<Placed> placed;
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0;
};

class FreeTypeFont final : public FreeTypeFace {
 public:
  FreeTypeFont(std::shared_ptr<Libraries> libraries, FT_Face face, bool bold)
      : libraries_(std::move(libraries)), face_(face), bold_(bold) {
    if (FT_IS_SCALABLE(face_)) {
      const FT_Fixed scale = face_->size->metrics.y_scale;
      ascent_ = Ceil26(FT_MulFix(face_->ascender, scale));
      height_ = Ceil26(FT_MulFix(face_->ascender - face_->descender, scale));
    } else {
      ascent_ = Ceil26(face_->size->metrics.ascender);
      height_ = Ceil26(face_->size->metrics.height);
    }
    overhang_ = bold_ ? face_->size->metrics.y_ppem / 10 : 0;
  }
  ~FreeTypeFont() override { FT_Done_Face(face_); }
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  bool Scalable() const override { return FT_IS_SCALABLE(face_); }
  int Height() const override { return height_; }
  int Ascent() const override { return ascent_; }

  int TextWidth(std::string_view text) const override {
    if (text.empty()) return 0;
    const Layout l = LayOut(text);
    return l.max_x - l.min_x;
  }

  void Draw(std::string_view text, Point at, Color c, const Rect& clip, const FjvTextCanvas& canvas) const override {
    if (text.empty()) return;
    const Layout l = LayOut(text);
    // The line's box starts at `at`; a letter reaching left of the pen or above the line's top
    // moves the whole line into it.
    const Rect bounds{canvas.bounds.x, canvas.bounds.y, canvas.bounds.w, canvas.bounds.h};
    const Rect box = Rect{at.x, at.y, l.max_x - l.min_x, l.max_y - l.min_y}.intersected(clip).intersected(bounds);
    const int pen_x = at.x - l.min_x, top_y = at.y - l.min_y;
    if (box.empty()) return;
    std::ptrdiff_t stride = 0;
    Color* const origin = canvas.reserve(canvas.target, {box.x, box.y, box.w, box.h}, &stride);
    if (!origin) return;
    for (const Layout::Placed& p : l.placed) {
      const Glyph& g = *p.glyph;
      const int gx = pen_x + p.x + g.left, gy = top_y + ascent_ - g.top;
      const Rect area = Rect{gx, gy, g.width, g.rows}.intersected(box);
      for (int y = area.y; y < area.bottom(); ++y) {
        const std::uint8_t* src = g.pixels.data() + static_cast<std::ptrdiff_t>(y - gy) * g.width;
        Color* dst = origin + (y - box.y) * stride + (area.x - box.x);
        for (int x = area.x; x < area.right(); ++x)
          if (src[x - gx]) dst[x - area.x] = c;
      }
    }
  }

 private:
  // The pen moves by each letter's hinted advance, kept in 26.6 and floored where a letter is
  // placed, as HarfBuzz placed them in the SDL_ttf the program drew with before. Neither of the
  // fonts chosen kerns there: DejaVu Sans kerns only for a named script, Wine's font not at all.
  // Nor are letters joined: HarfBuzz drew Wine's "..." as its one ellipsis letter.
  Layout LayOut(std::string_view text) const {
    Layout l;
    l.max_y = height_;
    FT_Pos pen = 0;
    for (size_t i = 0; i < text.size();) {
      const Glyph* g = Find(FT_Get_Char_Index(face_, NextCodePoint(text, i)));
      if (!g) continue;
      const int x = Floor26(pen);
      l.placed.push_back({g, x});
      l.min_x = std::min(l.min_x, x + g->box_left);
      l.max_x = std::max(l.max_x, x + g->box_left + g->box_width);
      l.min_y = std::min(l.min_y, ascent_ - g->box_top);
      l.max_y = std::max(l.max_y, ascent_ - g->box_top + g->box_rows);
      pen += g->advance;
    }
    // A line of spaces still covers its advance.
    l.max_x = std::max(l.max_x, Floor26(pen));
    return l;
  }

  const Glyph* Find(FT_UInt index) const {
    if (const auto it = glyphs_.find(index); it != glyphs_.end()) return &it->second;
    Glyph g;
    if (!Load(index, g)) return nullptr;
    return &glyphs_.emplace(index, std::move(g)).first->second;
  }

  bool Load(FT_UInt index, Glyph& g) const {
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0) return false;
    FT_GlyphSlot slot = face_->glyph;
    // FreeType presets the box a rendering would take; older versions leave it empty.
    g.box_left = slot->bitmap_left;
    g.box_top = slot->bitmap_top;
    g.box_width = static_cast<int>(slot->bitmap.width);
    g.box_rows = static_cast<int>(slot->bitmap.rows);
    if (g.box_left == 0 && g.box_top == 0 && g.box_width == 0 && g.box_rows == 0) {
      const FT_Glyph_Metrics& m = slot->metrics;
      g.box_left = Floor26(m.horiBearingX);
      g.box_top = Floor26(m.horiBearingY);
      g.box_width = Ceil26(m.horiBearingX + m.width) - g.box_left;
      g.box_rows = Ceil26(m.height);
    }
    g.advance = slot->advance.x;
    g.box_width += overhang_;

    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.rows = bm.width == 0 ? 0 : static_cast<int>(bm.rows);
    g.width = g.rows == 0 ? 0 : static_cast<int>(bm.width) + overhang_;
    g.pixels.assign(static_cast<size_t>(g.width) * g.rows, 0);
    for (int y = 0; y < g.rows; ++y) {
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::uint8_t* dst = g.pixels.data() + static_cast<std::ptrdiff_t>(y) * g.width;
      for (unsigned x = 0; x < bm.width; ++x) dst[x] = Ink(bm, src, x);
      // Bold: each pass widens every stroke by one pixel to the right.
      for (int pass = 0; pass < overhang_; ++pass)
        for (int x = g.width - 1; x > 0; --x) dst[x] |= dst[x - 1];
    }
    return true;
  }

  // Whether pixel `x` of a bitmap row is ink: set in a one-bit bitmap, at least half-covered in
  // a font's grey one.
  static bool Ink(const FT_Bitmap& bm, const unsigned char* row, unsigned x) {
    switch (bm.pixel_mode) {
      case FT_PIXEL_MODE_MONO: return (row[x / 8] >> (7 - x % 8)) & 1;
      case FT_PIXEL_MODE_GRAY2: return ((row[x / 4] >> (6 - 2 * (x % 4))) & 3) >= 2;
      case FT_PIXEL_MODE_GRAY4: return ((row[x / 2] >> (4 - 4 * (x % 2))) & 15) >= 8;
      case FT_PIXEL_MODE_GRAY: return row[x] >= 0x80;
      default: return false;
    }
  }

  std::shared_ptr<Libraries> libraries_;  // FreeType stays loaded while a face of it is open
  FT_Face face_;
  bool bold_;
  int ascent_ = 0, height_ = 0, overhang_ = 0;
  mutable std::unordered_map<FT_UInt, Glyph> glyphs_;
};

// Picks a Unicode map of the face's letters as SDL_ttf did: UCS-4 first, else any Unicode or
// symbol map.
void ChooseCharmap(FT_Face face) {
  for (int i = 0; i < face->num_charmaps; ++i)
    if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 10) {
      FT_Set_Charmap(face, face->charmaps[i]);
      return;
    }
  for (int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap m = face->charmaps[i];
    if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
        (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0) {
      FT_Set_Charmap(face, m);
      return;
    }
  }
}

// Sets the face to `pixels` an em, or for a font of fixed sizes, to its size whose line is
// nearest 1.2 `pixels` (the first of two as near).
bool SetSize(FT_Face face, int pixels) {
  if (FT_IS_SCALABLE(face)) return FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixels) * 64, 72, 72) == 0;
  const double want = pixels * kLinePerEm;
  int best = -1;
  double best_miss = 0;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    if (FT_Select_Size(face, i) != 0) continue;
    const double miss = std::fabs(Ceil26(face->size->metrics.height) - want);
    if (best < 0 || miss < best_miss) {
      best = i;
      best_miss = miss;
    }
  }
  return best >= 0 && FT_Select_Size(face, best) == 0;
}

}  // namespace

FreeTypeFonts::FreeTypeFonts(FontPlaces places) : places_(std::move(places)) {}
FreeTypeFonts::~FreeTypeFonts() = default;

FreeTypeFonts::Libraries* FreeTypeFonts::Start() {
  if (libraries_) return libraries_->freetype ? libraries_.get() : nullptr;
  libraries_ = std::make_shared<Libraries>();
  if (FT_Init_FreeType(&libraries_->freetype) != 0) {
    libraries_->freetype = nullptr;
    return nullptr;
  }
  if (places_.installed) libraries_->fonts = FcInitLoadConfigAndFonts();
  return libraries_.get();
}

std::optional<FontFile> FreeTypeFonts::FindFont(const std::string& family) {
  const Libraries* libs = Start();
  FcConfig* config = libs ? libs->fonts : nullptr;
  if (auto f = Installed(config, family)) return f;
  for (const FontPlaces::Lookalike& l : places_.lookalikes)
    if (::strcasecmp(l.family.c_str(), family.c_str()) == 0)
      if (auto f = AtPath(l.path.c_str(), family)) return f;
  if (auto f = Installed(config, places_.fallback_family)) return f;
  return AtPath(places_.fallback_path.c_str(), places_.fallback_family);
}

std::unique_ptr<FreeTypeFace> FreeTypeFonts::OpenFace(const std::string& family, int pixels, bool bold) {
  Libraries* libs = Start();
  if (!libs) return nullptr;
  const std::optional<FontFile> file = FindFont(family);
  if (!file) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Face(libs->freetype, file->path.c_str(), 0, &face) != 0) return nullptr;
  ChooseCharmap(face);
  if (!SetSize(face, pixels)) {
    FT_Done_Face(face);
    return nullptr;
  }
  return std::make_unique<FreeTypeFont>(libraries_, face, bold);
}

}  // namespace fjv::platform::freetype
