#pragma once
// The picture box: a windowed control that shows a picture on its background colour, and
// whose drawing surface the raster copy draws on.
#include <string>
#include <string_view>

#include "platform/forms/Control.h"
#include "platform/machine/Pixels.h"
#include "platform/pictures/Picture.h"

namespace fjv::platform {

class PictureBox : public Control, public CopyObserver {
 public:
  struct Settings {
    double left = 0, top = 0, width = 0, height = 0;
    Color back_color = kBlack;
    bool visible = true;
    bool auto_redraw = false;  // the persistent image
  };
  PictureBox(Form& form, std::string name, const Settings& s);

  const Picture& GetPicture() const { return picture_; }
  void SetPicture(const Picture& p);
  Color BackColor() const { return back_color_; }
  void SetBackColor(Color c);
  bool AutoRedraw() const { return auto_redraw_; }
  void SetAutoRedraw(bool on);
  // 0 brings the box to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position);

  // The drawing surface for the raster copy, as it is now.
  DeviceContext hDC();
  // The raster copy's word on what it does to this box's surface: traced, then shown.
  std::string_view CopyName() const override { return name(); }
  void BeforeCopy(std::string_view dst, int x, int y, int w, int h, std::string_view src, int sx, int sy) override;
  void AfterDraw(const Rect& area) override;

  void Paint(Surface& client, const Rect& clip) override;

 private:
  void RedrawImage();
  Color back_color_;
  Picture picture_;
  bool auto_redraw_;
  Surface image_;  // the persistent image, when on
};

}  // namespace fjv::platform
