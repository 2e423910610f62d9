#include "app/Main.h"
#include "saver/ProgramState.h"
#include "scenes/Scenes.h"

namespace fjv {

void Playlist(ProgramState& st) {
  // Each path is the program's directory followed by the file's name, built anew for every call.
  const auto path = [&st](const char* file) { return st.rt.AppPath() + file; };
  for (;;) {
    SceneIn56(st, path("\\01cs01.bmp"), 30);
    SceneAlt28(st, path("\\01cs02.bmp"), 30);
    SceneAlt23(st, path("\\01cs03.bmp"), 30);
    SceneOut44(st, 1);
    SceneIn10(st, path("\\01cs04.bmp"), 30);
    SceneAlt34(st, path("\\01cs05.bmp"), 30);
    SceneOut26(st, 1);
  }
}

}  // namespace fjv
