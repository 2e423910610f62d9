#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/ControlFont.h"
#include "platform/forms/ControlGeometry.h"
#include "platform/forms/Forms.h"

namespace fjv::platform {

// Text on a transparent background, centred, broken into lines at spaces to fit the width.
// A scalable font standing in for a missing one is made smaller until the text fits the height
// too, as it did in the font it replaces.
class Label : public Control {
 public:
  Label(Form& form, std::string name, const Geometry& g, std::string text, FontSettings font);

  const std::string& Caption() const { return text_; }
  const FontSettings& font() const { return font_.settings(); }
  // The lines as shown, the top-left corner of each in the form's client pixels, and their size.
  struct Line {
    std::string text;
    Point at;
    int width = 0, height = 0;
  };
  std::vector<Line> Layout();
  void Paint(Surface& client, const Rect& clip) override;

 private:
  const Font* FittingFont();
  std::string text_;
  ControlFont font_;
  std::unique_ptr<Font> smaller_;
  Size fitted_for_{-1, -1};
};

}  // namespace fjv::platform
