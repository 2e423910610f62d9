// The eight scenes the show calls, by their names.
#include "scenes/Catalogue.h"
#include "scenes/Scenes.h"

namespace fjv {

using scenes::RunScene;
using scenes::Series;

// Gives each scene its own function by tying a fixed series and number to RunScene, which gets the
// caller's state and hold unchanged. The In and Alt scenes also pass on the caller's path, while
// the Out scenes take none. Name and arguments are matched by hand: SceneAlt28 must keep
// Series::Alt and 28.
void SceneOut01(ProgramState& st, std::int16_t hold) { RunScene(st, Series::Out, 1, "", hold); }
void SceneIn56(ProgramState& st, const std::string& path, std::int16_t hold) {
  RunScene(st, Series::In, 56, path, hold);
}
void SceneAlt28(ProgramState& st, const std::string& path, std::int16_t hold) {
  RunScene(st, Series::Alt, 28, path, hold);
}
void SceneAlt23(ProgramState& st, const std::string& path, std::int16_t hold) {
  RunScene(st, Series::Alt, 23, path, hold);
}
void SceneOut44(ProgramState& st, std::int16_t hold) { RunScene(st, Series::Out, 44, "", hold); }
void SceneIn10(ProgramState& st, const std::string& path, std::int16_t hold) {
  RunScene(st, Series::In, 10, path, hold);
}
void SceneAlt34(ProgramState& st, const std::string& path, std::int16_t hold) {
  RunScene(st, Series::Alt, 34, path, hold);
}
void SceneOut26(ProgramState& st, std::int16_t hold) { RunScene(st, Series::Out, 26, "", hold); }

}  // namespace fjv
