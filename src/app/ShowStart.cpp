/*
 * Shows the form and measures its picture box, then for a full show starts the playlist.
 */
#include "app/ShowStart.h"

#include "platform/runtime/Arith.h"
#include "app/Main.h"
#include "scenes/Scenes.h"

namespace fjv {

void StartShow(ProgramState& st, BlankStart blank) {
  st.TickFlag = 0;
  st.form1.Show();
  if (blank == BlankStart::kTwoSeconds) SceneOut01(st, 2);
  // Measured after Show, because the form's load handler places the boxes.
  st.PicHeight = platform::CInt(st.form1.Picture1.Height() / platform::kTwipsPerPixel);
  st.PicWidth = platform::CInt(st.form1.Picture1.Width() / platform::kTwipsPerPixel);
}

void RunShow(ProgramState& st) {
  StartShow(st, BlankStart::kTwoSeconds);
  Playlist(st);
}

}  // namespace fjv
