#include "scenes/BoxSizeScenes.h"

#include <vector>

#include "platform/machine/Errors.h"
#include "platform/runtime/Arith.h"
#include "saver/Form1.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv::scenes {
namespace {

std::int16_t Pixels(const ProgramState& st, const Slot& s) {
  return s.dimension == Dimension::Height ? st.PicHeight : st.PicWidth;
}

void SetDimension(platform::PictureBox& box, const Slot& s, double twips) {
  if (s.dimension == Dimension::Height) box.SetHeight(twips);
  else box.SetWidth(twips);
}

// The values the loop gives the dimension, in twips: counting up from 0 (the unfold) or down
// from the full size (the fold and the curtain).
std::vector<std::int16_t> BoxSizeValues(const ProgramState& st, const Slot& s, bool up) {
  const std::int16_t pix = Pixels(st, s);
  const std::int16_t full = platform::Mul16(pix, platform::kTwipsPerPixel);
  const float size = static_cast<float>(pix) / static_cast<float>(s.divisor) * platform::kTwipsPerPixel;
  const std::int16_t step = platform::CInt(up ? size : -size);
  // A box too small for its divisor would give a step of 0, and the loop would never end.
  if (step == 0)
    throw platform::RuntimeError(platform::err::kInvalidArgument,
                                 "scene slot " + std::to_string(s.number) + ": box too small to change");
  std::vector<std::int16_t> values;
  if (up) {
    for (long v = 0; v <= full; v += step) values.push_back(static_cast<std::int16_t>(v));
  } else {
    for (long v = full; v >= 0; v += step) values.push_back(static_cast<std::int16_t>(v));
  }
  return values;
}

// The bounds and the step are fixed before the first value, whatever the box does meanwhile.
void BoxSizeLoop(ProgramState& st, const Slot& s, bool up) {
  for (const std::int16_t v : BoxSizeValues(st, s, up)) {
    WaitTick(st, 10);
    SetDimension(st.form1.Picture1, s, v);
  }
}

}  // namespace

void Unfold(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold) {
  platform::PictureBox& p1 = st.form1.Picture1;
  p1.SetPicture(st.rt.LoadPicture(path));
  SetDimension(p1, s, 0);
  p1.SetVisible(true);
  BoxSizeLoop(st, s, true);
  WaitSeconds(st, hold);
}

void Fold(ProgramState& st, const Slot& s, std::int16_t hold) {
  platform::PictureBox& p1 = st.form1.Picture1;
  BoxSizeLoop(st, s, false);
  p1.SetVisible(false);
  SetDimension(p1, s, platform::Mul16(Pixels(st, s), platform::kTwipsPerPixel));
  WaitSeconds(st, hold);
}

void Curtain(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold) {
  Form1& f = st.form1;
  f.Picture2.SetVisible(false);
  f.Picture2.ZOrder(1);
  f.Picture2.SetLeft(f.Picture1.Left());
  f.Picture2.SetTop(f.Picture1.Top());
  f.Picture2.SetPicture(st.rt.LoadPicture(path));
  f.Picture2.SetVisible(true);
  BoxSizeLoop(st, s, false);
  f.Picture1.SetPicture(f.Picture2.GetPicture());
  SetDimension(f.Picture1, s, platform::Mul16(Pixels(st, s), platform::kTwipsPerPixel));
  f.Picture2.SetPicture(st.rt.LoadPicture(""));
  // Off the right edge of the screen, however wide the screen is.
  f.Picture2.SetLeft(ParkingLeft(st.rt, 32000));
  WaitSeconds(st, hold);
}

}  // namespace fjv::scenes
