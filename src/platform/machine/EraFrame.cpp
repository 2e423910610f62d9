/*
 * Paints the frame back to front: grey, outline, caption bar, title. The grey covers the client
 * area too, so its content has to be drawn afterwards.
 */
#include "platform/machine/EraFrame.h"

#include "pixels/Outline.h"
#include "platform/machine/Backend.h"

namespace fjv::platform {
namespace {

constexpr Color kCaption = Rgb(0, 0, 128);
constexpr Color kFrameGrey = Rgb(192, 192, 192);

Rect Outer(const Rect& c) {
  const FrameMetrics& f = kDialogFrame;
  return {c.x - f.left, c.y - f.top, c.w + f.left + f.right, c.h + f.top + f.bottom};
}

}  // namespace

std::unique_ptr<Font> OpenCaptionFont(TextRasteriser& text) {
  return text.OpenFont("MS Sans Serif", PointsToPixels(8.25), true);
}

Rect EraCaption(const Rect& client) {
  const Rect outer = Outer(client);
  // The bar starts 4 rows below the outer edge and ends at client.y - 1, which leaves one grey row
  // above the client.
  return {client.x, outer.y + 4, client.w, client.y - outer.y - 5};
}

void DrawEraFrame(Surface& target, const Rect& client, const std::string& title, const Font* font, const Rect& clip) {
  const Rect outer = Outer(client);
  target.Fill(outer.intersected(clip), kFrameGrey);
  pixels::DrawOutline(target, outer, kBlack, clip);
  const Rect bar = EraCaption(client);
  target.Fill(bar.intersected(clip), kCaption);
  if (font) {
    // A title wider than the bar starts left of it and loses both ends to the clip.
    const Point at{bar.x + (bar.w - font->TextWidth(title)) / 2, bar.y + (bar.h - font->Height()) / 2};
    font->Draw(target, title, at, kWhite, bar.intersected(clip));
  }
}

}  // namespace fjv::platform
