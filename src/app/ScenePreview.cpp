/*
 * Plays chosen scenes one after another, and suggests catalogue names for a mistyped one by edit
 * distance, ignoring case. A preview runs its scenes on one shared ProgramState and finishes
 * through the runtime's End. A RuntimeError from the start or from a scene goes to ErrorPath
 * instead.
 */
#include "app/ScenePreview.h"

#include <algorithm>
#include <cctype>

#include "app/Main.h"
#include "app/ShowStart.h"
#include "saver/ProgramState.h"

namespace fjv {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Levenshtein distance kept in one row: before pass i, row[j] is the distance from a's first i - 1
// characters to b's first j. diagonal saves the value just overwritten, which a match or
// substitution needs.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

}  // namespace

std::vector<std::string> NearSceneNames(std::string_view name) {
  const std::string wanted = Lower(name);
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const scenes::Scene& s : scenes::AllScenes()) {
    const std::size_t d = EditDistance(wanted, Lower(s.name));
    if (d <= 3) ranked.emplace_back(d, s.name);
  }
  // Stable, so names equally far off stay in catalogue order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [d, n] : ranked) {
    if (out.size() == 6) break;
    out.push_back(n);
  }
  return out;
}

void PreviewScenes(platform::Runtime& rt, const ScenePreview& preview) {
  if (rt.PrevInstance()) rt.End();
  ProgramState st(rt);
  try {
    StartShow(st, BlankStart::kNone);
    int picture = 0;
    for (const scenes::Scene* scene : preview.scenes) {
      if (!scene->TakesPicture()) {
        scene->Run(st, preview.hold);
        continue;
      }
      // Only scenes that take a picture advance the count: the first gets 01cs01.bmp, the fifth
      // 01cs05.bmp, the sixth 01cs01.bmp again.
      const std::string file = "\\01cs0" + std::to_string(picture % 5 + 1) + ".bmp";
      ++picture;
      scene->Run(st, rt.AppPath() + file, preview.hold);
    }
    rt.End();
  } catch (const platform::RuntimeError& e) {
    ErrorPath(rt, e);
  }
}

}  // namespace fjv
