#pragma once
// The show's start, as every way of playing it begins: the one place it is written.
#include "saver/ProgramState.h"

namespace fjv {

enum class BlankStart { kNone, kTwoSeconds };

// Clears TickFlag and shows Form1, whose load handler hides the cursor, covers the screen and
// places the boxes; with kTwoSeconds, two seconds of black follow (SceneOut01); then PicWidth
// and PicHeight are taken from Picture1's size.
void StartShow(ProgramState& st, BlankStart blank);

// The show as "/S" plays it: the start with its two seconds of black, then the playlist for ever.
[[noreturn]] void RunShow(ProgramState& st);

}  // namespace fjv
