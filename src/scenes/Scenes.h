#pragma once
// The scenes the show calls. Each changes what Picture1 shows and then holds the screen.
#include <cstdint>
#include <string>

namespace fjv {

struct ProgramState;

void SceneOut01(ProgramState& st, std::int16_t hold);
void SceneIn56(ProgramState& st, const std::string& path, std::int16_t hold);
void SceneAlt28(ProgramState& st, const std::string& path, std::int16_t hold);
void SceneAlt23(ProgramState& st, const std::string& path, std::int16_t hold);
void SceneOut44(ProgramState& st, std::int16_t hold);
void SceneIn10(ProgramState& st, const std::string& path, std::int16_t hold);
void SceneAlt34(ProgramState& st, const std::string& path, std::int16_t hold);
void SceneOut26(ProgramState& st, std::int16_t hold);

}  // namespace fjv
