/*
 * Opens GDI fonts and draws their text into the program's own surfaces. OpenFont pairs a memory DC
 * with a font and hands both to a GdiFont, which keeps the font selected so that measuring and
 * drawing use it directly. Draw renders the string into a temporary bitmap and copies the letter
 * pixels in the wanted colour. These calls share the one DC, so Draw puts back the bitmap it
 * replaced.
 */
#include "backends/win32/Win32Text.h"

#include <algorithm>

#include "backends/win32/Win32Dib.h"
#include "backends/win32/Win32Strings.h"

#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {
namespace {

class GdiFont final : public Font {
 public:
  GdiFont(HDC dc, HFONT font) : dc_(dc), font_(font) {
    old_ = SelectObject(dc_, font_);
    GetTextMetricsW(dc_, &metrics_);
  }
  ~GdiFont() override {
    // A font must not be deleted while a DC has it selected, so the old one goes back first.
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  GdiFont(const GdiFont&) = delete;
  GdiFont& operator=(const GdiFont&) = delete;

  bool Scalable() const override { return (metrics_.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) != 0; }
  int Height() const override { return metrics_.tmHeight; }
  int Ascent() const override { return metrics_.tmAscent; }

  int TextWidth(std::string_view text) const override {
    const std::wstring wide = Widen(text);
    SIZE size{};
    if (wide.empty() || !GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size)) return 0;
    return size.cx;
  }

  void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const override {
    const std::wstring wide = Widen(text);
    const int w = TextWidth(text), h = Height();
    const Rect area = Rect{at.x, at.y, w, h}.intersected(clip).intersected(s.bounds());
    if (wide.empty() || area.empty()) return;
    // The letters in white on black, unsmoothed; every pixel that is not black is a letter's.
    BITMAPINFO info = DibInfo(w, h);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return;
    HGDIOBJ old = SelectObject(dc_, bitmap);
    std::fill_n(static_cast<Color*>(bits), static_cast<std::size_t>(w) * h, kBlack);
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, RGB(255, 255, 255));
    TextOutW(dc_, 0, 0, wide.c_str(), static_cast<int>(wide.size()));
    // GDI may batch its drawing; the flush finishes it before the pixels are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const Color*>(bits);
    s.Reserve(area);
    for (int y = area.y; y < area.bottom(); ++y) {
      // The bitmap starts at `at`, the area at the first visible pixel: with at.x = -3 and area.x
      // = 0, the loop reads from column 3 and writes to the area's first. Rows of 32-bit pixels
      // need no padding, so `w` is the stride.
      const Color* in = pixels + static_cast<std::size_t>(y - at.y) * w;
      Color* out = s.at(area.x, y);
      for (int x = area.x; x < area.right(); ++x)
        if (in[x - at.x] & 0xFFFFFF) out[x - area.x] = c;
    }
    SelectObject(dc_, old);
    DeleteObject(bitmap);
  }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_ = nullptr;
  TEXTMETRICW metrics_{};
};

}  // namespace

std::unique_ptr<Font> GdiText::OpenFont(const std::string& family, int pixels, bool bold) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return nullptr;
  const std::wstring face = Widen(family);
  // A negative height asks for the em; a bitmap font comes in the size nearest to it.
  HFONT font = CreateFontW(-std::max(1, pixels), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, face.c_str());
  if (!font) {
    DeleteDC(dc);
    return nullptr;
  }
  // From here the GdiFont owns both handles and frees them.
  return std::make_unique<GdiFont>(dc, font);
}

}  // namespace fjv::platform::win32
