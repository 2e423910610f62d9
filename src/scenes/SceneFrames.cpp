/*
 * Plays the scenes by filling the form's picture boxes, running the slot's transition and settling
 * Picture1 afterwards. Picture3 is the buffer for slides and Picture2 for the other transitions.
 * In-scenes leave the new picture in Picture1, while the out-scenes here leave it empty and
 * hidden. Each scene holds once, either inside the transition or in the frame, as TransitionHolds
 * tells.
 */
#include "scenes/SceneFrames.h"

#include "platform/machine/Errors.h"
#include "platform/machine/Pixels.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"

namespace fjv::scenes {

void RunTransition(ProgramState& st, const Slot& s, bool out, std::int16_t hold) {
  switch (s.family) {
    case Family::CornerGrow: CornerGrow(st, hold, s.corner, s.steps); return;
    case Family::BandWipe: BandWipe(st, s.flags[0], s.flags[1], s.flags[2], s.flags[3], hold); return;
    case Family::ColumnWipe: ColumnWipe(st, s.flags[0], s.flags[1], s.flags[2], s.flags[3], hold); return;
    case Family::RandomTiles: RandomTiles(st, s.cols, s.step_ms); return;
    case Family::AlternateTiles: AlternateTiles(st, s.cols, s.step_ms); return;
    // The second argument sets the way the spiral runs: 1 for inward, 0 for outward.
    case Family::SpiralInward: SpiralTiles(st, 1, s.cols, s.step_ms); return;
    case Family::SequentialTiles: SequentialTiles(st, s.cols, s.step_ms); return;
    case Family::SpiralOutward: SpiralTiles(st, 0, s.cols, s.step_ms); return;
    case Family::Slide:
      if (out) SlideFrame(st, s.direction, 0, 0);
      else SlideFrame(st, s.direction, 1, 1);
      return;
    case Family::Cut:
    case Family::BoxSize: break;
  }
  // Slots 01 to 05 would end up here; the catalogue gives them frames that need no transition.
  throw platform::RuntimeError(platform::err::kInvalidArgument,
                               "scene slot " + std::to_string(s.number) + " has no transition");
}

void BufferedIn(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold) {
  Form1& f = st.form1;
  const bool slide = s.family == Family::Slide;
  platform::PictureBox& buffer = slide ? f.Picture3 : f.Picture2;
  // An earlier out-scene may have left Picture1 hidden, so it is shown before the transition
  // starts.
  f.Picture1.SetVisible(true);
  // Slot 26's own step; the box draws straight to the screen anyway.
  if (s.number == 26) f.Picture1.SetAutoRedraw(false);
  buffer.SetPicture(st.rt.LoadPicture(path));
  RunTransition(st, s, false, hold);
  // Picture1 now owns up to the new picture, which a later SlideOut reads back from it.
  f.Picture1.SetPicture(buffer.GetPicture());
  // Picture2 is not emptied here and keeps its picture; BlackOut and WipeOut therefore empty it
  // before they use it as black.
  if (slide) f.Picture3.SetPicture(st.rt.LoadPicture(""));
  // Corners and wipes were already given the hold; waiting here as well would turn 5 seconds into
  // 10.
  if (!TransitionHolds(s.family)) WaitSeconds(st, hold);
}

void BlackOut(ProgramState& st, const Slot& s, std::int16_t hold) {
  Form1& f = st.form1;
  f.Picture2.SetPicture(st.rt.LoadPicture(""));
  f.Picture2.SetBackColor(platform::kBlack);
  RunTransition(st, s, true, hold);
  f.Picture1.SetVisible(false);
  f.Picture1.SetPicture(st.rt.LoadPicture(""));
  WaitSeconds(st, hold);
}

void WipeOut(ProgramState& st, const Slot& s, std::int16_t hold) {
  Form1& f = st.form1;
  // Picture2's background is black from the window's definition and every black out-scene.
  f.Picture2.SetPicture(st.rt.LoadPicture(""));
  // The hold is spent inside this call, so Picture1 is cleared only after it and no wait follows.
  RunTransition(st, s, true, hold);
  f.Picture1.SetPicture(st.rt.LoadPicture(""));
  f.Picture1.SetVisible(false);
}

void SlideOut(ProgramState& st, const Slot& s, std::int16_t hold) {
  Form1& f = st.form1;
  // Must come before Picture1 is emptied, since the slide takes its picture from Picture3.
  f.Picture3.SetPicture(f.Picture1.GetPicture());
  f.Picture2.SetBackColor(platform::kBlack);
  f.Picture3.SetBackColor(platform::kBlack);
  RunTransition(st, s, true, hold);
  f.Picture1.SetPicture(st.rt.LoadPicture(""));
  WaitSeconds(st, hold);
  f.Picture1.SetVisible(false);
}

void CutIn(ProgramState& st, const std::string& path, std::int16_t hold) {
  st.form1.Picture1.SetPicture(st.rt.LoadPicture(path));
  st.form1.Picture1.SetVisible(true);
  WaitSeconds(st, hold);
}

void CutToBlack(ProgramState& st, std::int16_t hold) {
  st.form1.Picture1.SetPicture(st.rt.LoadPicture(""));
  st.form1.Picture1.SetVisible(false);
  WaitSeconds(st, hold);
}

void Replace(ProgramState& st, const std::string& path, std::int16_t hold) {
  // Visibility is left alone: after an out-scene has hidden Picture1, the picture is loaded but
  // stays unseen.
  st.form1.Picture1.SetPicture(st.rt.LoadPicture(path));
  WaitSeconds(st, hold);
}

}  // namespace fjv::scenes
