// Provisional scenes: a plain cut in and a plain cut to black, until the transitions exist.
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"
#include "scenes/Scenes.h"

namespace fjv {
namespace {

void Enter(ProgramState& st, const char* name) { st.rt.trace().Emit("scene", {{"name", std::string(name)}}); }

void CutIn(ProgramState& st, const std::string& path, std::int16_t hold) {
  st.form1.Picture1.SetPicture(st.rt.LoadPicture(path));
  st.form1.Picture1.SetVisible(true);
  WaitSeconds(st, hold);
}

}  // namespace

void SceneOut01(ProgramState& st, std::int16_t hold) {
  Enter(st, "SceneOut01");
  st.form1.Picture1.SetPicture(st.rt.LoadPicture(""));
  st.form1.Picture1.SetVisible(false);
  WaitSeconds(st, hold);
}

void SceneIn56(ProgramState& st, const std::string& path, std::int16_t hold) {
  Enter(st, "SceneIn56");
  CutIn(st, path, hold);
}
void SceneAlt28(ProgramState& st, const std::string& path, std::int16_t hold) {
  Enter(st, "SceneAlt28");
  CutIn(st, path, hold);
}
void SceneAlt23(ProgramState& st, const std::string& path, std::int16_t hold) {
  Enter(st, "SceneAlt23");
  CutIn(st, path, hold);
}
void SceneIn10(ProgramState& st, const std::string& path, std::int16_t hold) {
  Enter(st, "SceneIn10");
  CutIn(st, path, hold);
}
void SceneAlt34(ProgramState& st, const std::string& path, std::int16_t hold) {
  Enter(st, "SceneAlt34");
  CutIn(st, path, hold);
}
void SceneOut44(ProgramState& st, std::int16_t hold) {
  Enter(st, "SceneOut44");
  SceneOut01(st, hold);
}
void SceneOut26(ProgramState& st, std::int16_t hold) {
  Enter(st, "SceneOut26");
  SceneOut01(st, hold);
}

}  // namespace fjv
