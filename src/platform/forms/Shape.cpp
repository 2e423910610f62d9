/*
 * Paints the control's pixel rectangle as an outline in a colour fixed at construction; nothing
 * here fills the inside.
 */
#include "platform/forms/Shape.h"

#include "pixels/Outline.h"

namespace fjv::platform {

Shape::Shape(Form& form, std::string name, const Geometry& g, Color border_color)
    : Control(form, std::move(name), ControlKind::Shape), border_color_(border_color) {
  PlaceControl(*this, g);
}

void Shape::Paint(Surface& client, const Rect& clip) { pixels::DrawOutline(client, PixelRect(), border_color_, clip); }

}  // namespace fjv::platform
