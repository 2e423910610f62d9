/*
 * Places a control through its checked setters, position first, then size.
 */
#include "platform/forms/ControlGeometry.h"

namespace fjv::platform {

void PlaceControl(Control& c, const Geometry& g) {
  c.Move(g.left, g.top);
  c.SetWidth(g.width);
  c.SetHeight(g.height);
}

}  // namespace fjv::platform
