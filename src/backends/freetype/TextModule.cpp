// The text module's entry: FreeTypeFonts and its faces behind the plain table of TextModule.h.
// Every call catches what the C++ inside throws (memory running out), as nothing may cross.
#include "backends/freetype/TextModule.h"

#include <new>
#include <string>

#include "backends/freetype/FreeTypeFonts.h"

namespace {

using fjv::platform::freetype::FreeTypeFace;
using fjv::platform::freetype::FreeTypeFonts;

const FreeTypeFace& FaceOf(const void* font) { return *static_cast<const FreeTypeFace*>(font); }

std::string_view View(const char* text, std::size_t size) { return {text, size}; }

void* Create() { return new (std::nothrow) FreeTypeFonts(); }

void Destroy(void* text) { delete static_cast<FreeTypeFonts*>(text); }

void* OpenFont(void* text, const char* family, std::int32_t pixels, std::int32_t bold) {
  try {
    return static_cast<FreeTypeFonts*>(text)->OpenFace(family, pixels, bold != 0).release();
  } catch (...) {
    return nullptr;
  }
}

void CloseFont(void* font) { delete static_cast<FreeTypeFace*>(font); }

std::int32_t Scalable(const void* font) { return FaceOf(font).Scalable() ? 1 : 0; }
std::int32_t Height(const void* font) { return FaceOf(font).Height(); }
std::int32_t Ascent(const void* font) { return FaceOf(font).Ascent(); }

std::int32_t TextWidth(const void* font, const char* text, std::size_t size) {
  try {
    return FaceOf(font).TextWidth(View(text, size));
  } catch (...) {
    return 0;
  }
}

void Draw(const void* font, const char* text, std::size_t size, std::int32_t x, std::int32_t y, std::uint32_t color,
          FjvTextBox clip, const FjvTextCanvas* canvas) {
  try {
    FaceOf(font).Draw(View(text, size), {x, y}, color, {clip.x, clip.y, clip.w, clip.h}, *canvas);
  } catch (...) {
    // Out of memory for the letters: the line stays undrawn.
  }
}

constexpr FjvTextModule kTable = {kFjvTextAbi, Create, Destroy, OpenFont,  CloseFont,
                                  Scalable,    Height, Ascent,  TextWidth, Draw};

}  // namespace

const FjvTextModule* fjv_text_module() { return &kTable; }
