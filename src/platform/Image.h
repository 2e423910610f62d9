#pragma once
// A picture on a dialog, with or without a black border.
#include <string>

#include "platform/ControlGeometry.h"
#include "platform/Forms.h"
#include "platform/Picture.h"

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
