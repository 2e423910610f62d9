/*
 * Hands out FreeType faces as the fonts the platform draws with: each call on the font goes
 * straight to the face it owns, and drawing wraps the surface in a canvas first.
 */
#include "backends/freetype/FreeTypeText.h"

#include "backends/freetype/SurfaceCanvas.h"

namespace fjv::platform::freetype {
namespace {

class FaceFont final : public Font {
 public:
  explicit FaceFont(std::unique_ptr<FreeTypeFace> face) : face_(std::move(face)) {}
  bool Scalable() const override { return face_->Scalable(); }
  int Height() const override { return face_->Height(); }
  int Ascent() const override { return face_->Ascent(); }
  int TextWidth(std::string_view text) const override { return face_->TextWidth(text); }
  void Draw(Surface& s, std::string_view text, Point at, Color c, const Rect& clip) const override {
    face_->Draw(text, at, c, clip, SurfaceCanvas(s));
  }

 private:
  std::unique_ptr<FreeTypeFace> face_;
};

}  // namespace

std::unique_ptr<Font> FreeTypeText::OpenFont(const std::string& family, int pixels, bool bold) {
  std::unique_ptr<FreeTypeFace> face = fonts_.OpenFace(family, pixels, bold);
  // Passing a missing face on as no font keeps every FaceFont with a face, which its methods use
  // unchecked.
  if (!face) return nullptr;
  return std::make_unique<FaceFont>(std::move(face));
}

}  // namespace fjv::platform::freetype
