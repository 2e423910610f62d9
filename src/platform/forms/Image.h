#pragma once
// A picture on a dialog, with or without a black border.
#include <string>

#include "platform/forms/ControlGeometry.h"
#include "platform/forms/Forms.h"
#include "platform/pictures/Picture.h"

namespace fjv::platform {

class Image : public Control {
 public:
  Image(Form& form, std::string name, const Geometry& g, Picture picture, bool border);
  const Picture& GetPicture() const { return picture_; }
  void Paint(Surface& client, const Rect& clip) override;

 private:
  Picture picture_;
  bool border_;
};

}  // namespace fjv::platform
