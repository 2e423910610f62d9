#include "setup/SetupForm.h"

#include "platform/Runtime.h"

namespace fjv {
namespace {

platform::Form::Settings SetupSettings(platform::Runtime& rt) {
  const platform::FrameMetrics f = rt.backend().Frame(platform::WindowStyle::Dialog);
  platform::Form::Settings s;
  s.caption = "Screen Saver Setup";
  s.back_color = platform::kLightGrey;
  s.style = platform::WindowStyle::Dialog;
  s.left = 2730 - f.left * 15.0;
  s.top = 3315 - f.top * 15.0;
  s.width = 2715 + (f.left + f.right) * 15.0;
  s.height = 3180 + (f.top + f.bottom) * 15.0;
  return s;
}

}  // namespace

SetupForm::SetupForm(platform::Runtime& rt)
    : platform::Form(rt, "SetupForm", SetupSettings(rt)),
      Command1(*this, "Command1", {720, 2820, 1275, 315}, "&Ok", [this] { Unload(); }),
      Shape1(*this, "Shape1", {60, 60, 2595, 2655}, platform::kBlack),
      Label1(*this, "Label1", {120, 1860, 2415, 855},
             "For more information about custom screensavers, read the ORDERFRM.TXT file found in your WINDOWS "
             "directory.",
             {}),
      Image1(*this, "Image1", {420, 240, 1845, 1365}, platform::Picture(), true) {
  Shape1.Tag = ".";
  Image1.Tag = ".";
}

void SetupForm::Form_Paint() {}

}  // namespace fjv
