// The sliding picture: each frame is composed in Picture2 from Picture3 and shown in one copy.
#include <string>
#include <utility>

#include "platform/machine/Errors.h"
#include "platform/runtime/Arith.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv {
namespace {

using platform::CInt;

constexpr std::int16_t Frames = 40;

struct Offsets {
  std::int16_t dx = 0, dy = 0, sx = 0, sy = 0;
};

Offsets FrameOffsets(std::int16_t Direction, std::int16_t i, float DiagX, float DiagY) {
  // Diagonal offsets in single precision, as the steps were computed.
  const float fi = static_cast<float>(i);
  switch (Direction) {
    case 1: return {0, 0, 0, i};
    case 2: return {0, i, 0, 0};
    case 3: return {0, 0, i, 0};
    case 4: return {i, 0, 0, 0};
    case 5: return {CInt(fi * DiagX), CInt(fi * DiagY), 0, 0};
    case 6: return {0, CInt(fi * DiagY), CInt(fi * DiagX), 0};
    case 7: return {CInt(fi * DiagX), 0, 0, CInt(fi * DiagY)};
    default: return {0, 0, CInt(fi * DiagX), CInt(fi * DiagY)};
  }
}

}  // namespace

void SlideFrame(ProgramState& st, std::int16_t Direction, std::int16_t Reverse, std::int16_t KeepOld) {
  Form1& f = st.form1;
  // There is no range for any other direction; a counter without a step would never end.
  if (Direction < 1 || Direction > 8)
    throw platform::RuntimeError(platform::err::kInvalidArgument,
                                 "SlideFrame: invalid direction " + std::to_string(Direction));
  f.Timer1.SetInterval(5);
  const float DiagX = static_cast<float>(st.PicWidth) / Frames;
  const float DiagY = static_cast<float>(st.PicHeight) / Frames;

  std::int16_t From = 0, To = Frames - 1, Step = 1;
  if (Direction <= 2) {
    To = st.PicHeight;
    Step = CInt(static_cast<float>(st.PicHeight) / Frames);
  } else if (Direction <= 4) {
    To = st.PicWidth;
    Step = CInt(static_cast<float>(st.PicWidth) / Frames);
  }
  // A picture under 20 pixels would give a step of 0.
  if (Step == 0) Step = 1;
  if (Reverse == 1) {
    std::swap(From, To);
    Step = platform::Sub16(0, Step);
  }
  if (KeepOld == 1) f.Picture2.SetPicture(f.Picture1.GetPicture());

  for (std::int16_t i = From; Step > 0 ? i <= To : i >= To; i = platform::Add16(i, Step)) {
    // The frame's tick runs from here, so the drawing counts into it.
    f.Timer1.SetEnabled(false);
    st.TickFlag = 0;
    f.Timer1.SetEnabled(true);
    if (KeepOld == 0) f.Picture2.SetPicture(platform::Picture());
    const Offsets o = FrameOffsets(Direction, i, DiagX, DiagY);
    platform::BitBlt(f.Picture2.hDC(), o.dx, o.dy, st.PicWidth, st.PicHeight, f.Picture3.hDC(), o.sx, o.sy,
                     st.RasterOp);
    platform::BitBlt(f.Picture1.hDC(), 0, 0, st.PicWidth, st.PicHeight, f.Picture2.hDC(), 0, 0, st.RasterOp);
    WaitForTickFlag(st);
  }
  f.Picture2.SetPicture(platform::Picture());
}

}  // namespace fjv
