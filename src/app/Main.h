#pragma once
#include "platform/runtime/Runtime.h"

namespace fjv {

struct ProgramState;

// The program's entry: one copy only, the setup dialog for "/C", the show for "/S", nothing
// otherwise. Never returns: every way through it ends the program.
[[noreturn]] void Main(platform::Runtime& rt);

// The endless cycle of the show's scenes.
[[noreturn]] void Playlist(ProgramState& st);

// The error path: the cursor back, the cause on stderr, the one message, status 1.
[[noreturn]] void ErrorPath(platform::Runtime& rt, const platform::RuntimeError& e);

// The one message of the error path.
inline constexpr const char* kPicturesMessage =
    "There was an error when trying to find the pictures.  Re-run SETUP, but for now, press OK to exit.";

}  // namespace fjv
