#pragma once
// Any scene of the catalogue on its own: the show's start without the blank start, then the
// named scenes in turn with the pictures of the program's folder, then the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "scenes/Catalogue.h"

namespace fjv {

struct ScenePreview {
  std::vector<const scenes::Scene*> scenes;
  std::int16_t hold = 2;  // seconds handed to every scene
};

[[noreturn]] void PreviewScenes(platform::Runtime& rt, const ScenePreview& preview);

// Catalogue names close to `name` (for a misspelt --scene), best first.
std::vector<std::string> NearSceneNames(std::string_view name);

}  // namespace fjv
