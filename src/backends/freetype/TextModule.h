#pragma once
// What the text module (FreeType and fontconfig, loaded only when a font is first asked for)
// and the program meet through: one table of C functions over plain types. The module carries
// its own hidden copy of the C++ runtime, so no C++ object, allocation or exception crosses.
#include <cstddef>
#include <cstdint>

extern "C" {

// Raised whenever the table or the meaning of a function in it changes; a module of another
// number is not used.
constexpr std::uint32_t kFjvTextAbi = 1;

struct FjvTextBox {
  std::int32_t x, y, w, h;
};

// Where a line is drawn. `reserve` makes `box` (inside `bounds`) writable and returns its
// top-left pixel, with the distance between rows in pixels in `stride`; null leaves the line
// undrawn.
struct FjvTextCanvas {
  void* target;
  std::uint32_t* (*reserve)(void* target, FjvTextBox box, std::ptrdiff_t* stride);
  FjvTextBox bounds;
};

// A font is the module's; the program holds it through this handle until close_font. No
// function throws; those that return a handle return null for no font, or no rasteriser.
struct FjvTextModule {
  std::uint32_t abi;
  void* (*create)();
  void (*destroy)(void* text);  // fonts already open stay usable
  void* (*open_font)(void* text, const char* family, std::int32_t pixels, std::int32_t bold);
  void (*close_font)(void* font);
  std::int32_t (*scalable)(const void* font);
  std::int32_t (*height)(const void* font);
  std::int32_t (*ascent)(const void* font);
  std::int32_t (*text_width)(const void* font, const char* text, std::size_t size);
  void (*draw)(const void* font, const char* text, std::size_t size, std::int32_t x, std::int32_t y,
               std::uint32_t color, FjvTextBox clip, const FjvTextCanvas* canvas);
};

// The module's one entry point.
__attribute__((visibility("default"))) const FjvTextModule* fjv_text_module();
using FjvTextModuleEntry = const FjvTextModule* (*)();
constexpr const char* kFjvTextModuleEntry = "fjv_text_module";
}
