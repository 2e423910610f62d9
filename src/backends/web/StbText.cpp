#include "backends/web/StbText.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <cmath>
#include <cstddef>

#include "platform/machine/FileReader.h"

namespace fjv::platform::web {
namespace {

constexpr unsigned char kInk = 96;               // of 255: how much of a pixel a letter covers to ink it
constexpr std::size_t kMaxFontBytes = 64 << 20;  // far more than any font file

// The code points of UTF-8 text; a broken sequence stands as its bytes.
std::vector<int> CodePoints(std::string_view text) {
  std::vector<int> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    int cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = b < 0x80 || extra > 0;  // a lone continuation byte is no character
    for (int k = 1; ok && k <= extra; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(b);
      ++i;
    } else {
      out.push_back(cp);
      i += extra + 1;
    }
  }
  return out;
}

class StbFont final : public Font {
 public:
  StbFont(std::shared_ptr<const std::vector<unsigned char>> bytes, const stbtt_fontinfo& info, int pixels, bool bold)
      : bytes_(std::move(bytes)), info_(info), bold_(bold) {
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixels));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    ascent_ = static_cast<int>(std::lround(ascent * scale_));
    height_ = static_cast<int>(std::lround((ascent - descent + gap) * scale_));
  }

  bool Scalable() const override { return true; }
  int Height() const override { return height_; }
  int Ascent() const override { return ascent_; }

  int TextWidth(std::string_view text) const override {
    if (text.empty()) return 0;
    return Advance(CodePoints(text)) + (bold_ ? 1 : 0);
  }

  void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const override {
    const Rect area = clip.intersected(s.bounds());
    const std::vector<int> cps = CodePoints(text);
    int pen = at.x;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      const int glyph = stbtt_FindGlyphIndex(&info_, cps[i]);
      const int whole = pen;
      int w = 0, h = 0, xoff = 0, yoff = 0;
      unsigned char* bitmap = stbtt_GetGlyphBitmap(&info_, scale_, scale_, glyph, &w, &h, &xoff, &yoff);
      for (int row = 0; bitmap && row < h; ++row) {
        const int y = at.y + ascent_ + yoff + row;
        for (int col = 0; col < w; ++col) {
          // No smoothing: a pixel is ink or it is not; a little under half covered is ink, so
          // that stems a pixel wide and off the grid still show.
          if (bitmap[row * w + col] < kInk) continue;
          for (int dx = 0; dx <= (bold_ ? 1 : 0); ++dx) {
            const int px = whole + xoff + col + dx;
            if (area.contains(px, y)) s.set_pixel(px, y, c);
          }
        }
      }
      stbtt_FreeBitmap(bitmap, nullptr);
      pen += GlyphAdvance(glyph, i + 1 < cps.size() ? stbtt_FindGlyphIndex(&info_, cps[i + 1]) : 0);
    }
  }

 private:
  // Every letter starts on a whole pixel, so that each is drawn the same wherever it stands.
  int GlyphAdvance(int glyph, int next) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    const int kern = next ? stbtt_GetGlyphKernAdvance(&info_, glyph, next) : 0;
    return static_cast<int>(std::lround((advance + kern) * scale_));
  }
  int Advance(const std::vector<int>& cps) const {
    int pen = 0;
    for (std::size_t i = 0; i < cps.size(); ++i)
      pen += GlyphAdvance(stbtt_FindGlyphIndex(&info_, cps[i]),
                          i + 1 < cps.size() ? stbtt_FindGlyphIndex(&info_, cps[i + 1]) : 0);
    return pen;
  }

  std::shared_ptr<const std::vector<unsigned char>> bytes_;  // info_ points into them
  stbtt_fontinfo info_;
  bool bold_;
  float scale_ = 1;
  int ascent_ = 0, height_ = 0;
};

}  // namespace

std::unique_ptr<Font> StbText::OpenFont(const std::string& /*family*/, int pixels, bool bold) {
  if (!tried_) {
    tried_ = true;
    FileBytes read = PortableFileReader().Read(font_file_, kMaxFontBytes);
    if (read.error.empty()) bytes_ = std::make_shared<const std::vector<unsigned char>>(std::move(read.bytes));
  }
  if (!bytes_ || bytes_->empty() || pixels <= 0) return nullptr;
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(bytes_->data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes_->data(), offset)) return nullptr;
  return std::make_unique<StbFont>(bytes_, info, pixels, bold);
}

}  // namespace fjv::platform::web
