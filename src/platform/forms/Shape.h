#pragma once
// A rectangle outlined in a colour.
#include <string>

#include "platform/forms/ControlGeometry.h"
#include "platform/forms/Forms.h"

namespace fjv::platform {

class Shape : public Control {
 public:
  Shape(Form& form, std::string name, const Geometry& g, Color border_color);
  void Paint(Surface& client, const Rect& clip) override;

 private:
  Color border_color_;
};

}  // namespace fjv::platform
