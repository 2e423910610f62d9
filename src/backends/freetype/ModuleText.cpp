/*
 * Fetches text drawing from a shared library and wraps its C table in fonts. The first OpenFont
 * tries the paths in order and keeps the first library that yields a matching table and a
 * rasteriser; later calls reuse it. Library, table and rasteriser sit in one shared object that
 * each font also holds, so they go only when the last holder does.
 */
#include "backends/freetype/ModuleText.h"

#include "backends/freetype/SurfaceCanvas.h"
#include "backends/freetype/TextModule.h"
#include "backends/posix/SharedLibrary.h"

namespace fjv::platform::freetype {

struct ModuleText::Loaded {
  std::unique_ptr<posix::SharedLibrary> library;
  const FjvTextModule* table = nullptr;
  void* text = nullptr;
  Loaded() = default;
  Loaded(const Loaded&) = delete;
  Loaded& operator=(const Loaded&) = delete;
  // Runs before the members are destroyed, so the library is still held while its code is called.
  ~Loaded() {
    if (text) table->destroy(text);
  }
};

namespace {

using Loaded = ModuleText::Loaded;

std::shared_ptr<Loaded> Load(const std::string& path) {
  auto loaded = std::make_shared<Loaded>();
  loaded->library = posix::SharedLibrary::Open(path);
  if (!loaded->library) return nullptr;
  const auto entry = reinterpret_cast<FjvTextModuleEntry>(loaded->library->Symbol(kFjvTextModuleEntry));
  if (!entry) return nullptr;
  const FjvTextModule* table = entry();
  if (!table || table->abi != kFjvTextAbi) return nullptr;
  // Set only once the number matches, so no function of another table version is called, not even
  // destroy.
  loaded->table = table;
  loaded->text = table->create();
  if (!loaded->text) return nullptr;
  return loaded;
}

class ModuleFont final : public Font {
 public:
  ModuleFont(std::shared_ptr<Loaded> loaded, void* font) : loaded_(std::move(loaded)), font_(font) {}
  // The body runs before loaded_ lets go, so close_font is still there to call even for the last
  // holder.
  ~ModuleFont() override { loaded_->table->close_font(font_); }
  ModuleFont(const ModuleFont&) = delete;
  ModuleFont& operator=(const ModuleFont&) = delete;

  bool Scalable() const override { return loaded_->table->scalable(font_) != 0; }
  int Height() const override { return loaded_->table->height(font_); }
  int Ascent() const override { return loaded_->table->ascent(font_); }
  int TextWidth(std::string_view text) const override {
    return loaded_->table->text_width(font_, text.data(), text.size());
  }
  void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const override {
    const FjvTextCanvas canvas = SurfaceCanvas(s);
    loaded_->table->draw(font_, text.data(), text.size(), at.x, at.y, c, {clip.x, clip.y, clip.w, clip.h}, &canvas);
  }

 private:
  std::shared_ptr<Loaded> loaded_;  // the module stays loaded while a font of it is open
  void* font_;
};

}  // namespace

std::unique_ptr<Font> ModuleText::OpenFont(const std::string& family, int pixels, bool bold) {
  if (!tried_) {
    // Set before loading, so a failed search is not repeated at the next font.
    tried_ = true;
    for (const std::string& path : paths_)
      if ((loaded_ = Load(path))) break;
  }
  if (!loaded_) return nullptr;
  void* font = loaded_->table->open_font(loaded_->text, family.c_str(), pixels, bold ? 1 : 0);
  if (!font) return nullptr;
  return std::make_unique<ModuleFont>(loaded_, font);
}

}  // namespace fjv::platform::freetype
