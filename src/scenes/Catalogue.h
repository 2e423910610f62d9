#pragma once
// The catalogue of all 180 scenes, SceneIn01..SceneIn60, SceneOut01..SceneOut60 and
// SceneAlt01..SceneAlt60, each reachable by its name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fjv {
struct ProgramState;
}

namespace fjv::scenes {

enum class Series { In, Out, Alt };

struct Scene {
  std::string name;  // "SceneIn38"
  Series series = Series::In;
  int slot = 0;             // 1 to 60
  std::string description;  // "in-scene 38: spiral tiles from the outside in, 5 columns, 20 ms a tile"

  // In-scenes and alternate scenes bring a picture file in; out-scenes take only the hold.
  bool TakesPicture() const { return series != Series::Out; }
  // Runs the scene; an out-scene ignores `path`.
  void Run(ProgramState& st, const std::string& path, std::int16_t hold) const;
  // Runs an out-scene; a scene that needs a picture raises the run-time error.
  void Run(ProgramState& st, std::int16_t hold) const;
};

// All 180 in catalogue order: the in-series, then the out-series, then the alternate series.
std::span<const Scene> AllScenes();

// The scene of that name, ignoring letter case; nullptr when there is none.
const Scene* FindScene(std::string_view name);

// Enters the scene of `series` and `slot`: traces its name, then runs its frame.
void RunScene(ProgramState& st, Series series, int slot, const std::string& path, std::int16_t hold);

}  // namespace fjv::scenes
