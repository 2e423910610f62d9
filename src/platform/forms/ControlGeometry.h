#pragma once
// Where a dialog control lies, as its definition gives it.
#include "platform/forms/Forms.h"

namespace fjv::platform {

struct Geometry {
  double left = 0, top = 0, width = 0, height = 0;
};


// Puts a control where its definition says, in twips of the form's client area.
void PlaceControl(Control& c, const Geometry& g);

}  // namespace fjv::platform
