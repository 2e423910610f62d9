#include "setup/SetupForm.h"

#include "platform/pictures/Resources.h"
#include "platform/runtime/Runtime.h"
#include "setup/Draw3DBorders.h"

namespace fjv {
namespace {

platform::Form::Settings SetupSettings(platform::Runtime& rt) {
  // The definition gives the client area; the window around it is as wide as the frame.
  const platform::FrameMetrics f = rt.backend().Frame(platform::WindowStyle::Dialog);
  constexpr double tpp = platform::kTwipsPerPixel;
  platform::Form::Settings s;
  s.caption = "Screen Saver Setup";
  s.back_color = platform::Rgb(192, 192, 192);
  s.style = platform::WindowStyle::Dialog;
  s.left = 2730 - f.left * tpp;
  s.top = 3315 - f.top * tpp;
  s.width = 2715 + (f.left + f.right) * tpp;
  s.height = 3180 + (f.top + f.bottom) * tpp;
  s.auto_redraw = false;
  s.icon = &platform::ProgramIcon();
  return s;
}

}  // namespace

SetupForm::SetupForm(platform::Runtime& rt)
    : platform::Form(rt, "SetupForm", SetupSettings(rt)),
      Command1(*this, "Command1", {720, 2820, 1275, 315}, "&Ok", [this] { Command1_Click(); }),
      Shape1(*this, "Shape1", {60, 60, 2595, 2655}, platform::kBlack),
      Label1(*this, "Label1", {120, 1860, 2415, 855},
             "For more information about custom screensavers, read the ORDERFRM.TXT file found in your WINDOWS "
             "directory.",
             {.name = "MS Sans Serif", .points = 8.25, .bold = false}),
      Image1(*this, "Image1", {420, 240, 1845, 1365}, platform::SetupPicture(), true) {
  // GCC 12 at -O3 reports that assigning a one-character literal to a std::string overlaps
  // source and destination (GCC bug 105329, a false report): off for these lines only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  Shape1.Tag = ".";
  Image1.Tag = ".";
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

void SetupForm::Form_Paint() { Draw3DBorders(*this); }

void SetupForm::Command1_Click() { Unload(); }

}  // namespace fjv
