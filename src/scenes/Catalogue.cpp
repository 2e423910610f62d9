/*
 * Builds the list of named scenes from the slot table and runs them. Each slot gives one scene in
 * each series, and its family decides both the description and the frame that plays it. Those are
 * separate switches, so a change to how a family runs needs its wording changed too. Both forms of
 * Scene::Run go through RunScene, which looks up the slot, traces the name and hands over to the
 * frame for that series.
 */
#include "scenes/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/machine/Errors.h"
#include "saver/ProgramState.h"
#include "scenes/BoxSizeScenes.h"
#include "scenes/SceneFrames.h"
#include "scenes/SceneSlots.h"

namespace fjv::scenes {
namespace {

// Holds for 0 to 99: 7 gives "07" and 60 gives "60", but 100 would start with the character after
// '9'.
std::string TwoDigits(int n) { return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)}; }

std::string SceneName(Series series, int slot) {
  const char* prefix = series == Series::In ? "SceneIn" : series == Series::Out ? "SceneOut" : "SceneAlt";
  return prefix + TwoDigits(slot);
}

std::string InText(const Slot& s) {
  switch (s.family) {
    case Family::Cut: return "cut in: Picture1 takes the picture and shows it";
    case Family::BoxSize:
      return "unfold Picture1, " + TransitionText(s) +
             (s.dimension == Dimension::Height ? ", from the top down" : ", from the left rightwards");
    case Family::Slide: return "the new picture slides in from " + SlideSide(s) + " over the old one";
    default: return TransitionText(s);
  }
}

std::string OutText(const Slot& s) {
  switch (s.family) {
    case Family::Cut: return "cut to black";
    case Family::BoxSize: return "fold Picture1, " + TransitionText(s) + ", the picture kept in the hidden box";
    case Family::Slide: return "the picture slides out towards " + SlideSide(s) + " over black";
    case Family::CornerGrow:
    case Family::BandWipe:
    case Family::ColumnWipe: return "wipe-out to black, " + TransitionText(s);
    default: return "black " + TransitionText(s);
  }
}

std::string AltText(const Slot& s) {
  switch (s.family) {
    case Family::Cut: return "replace: Picture1 takes the picture, its visibility unchanged";
    case Family::BoxSize: return "curtain: Picture1 shrinks over the new picture, " + TransitionText(s);
    default: return "calls in-scene " + TwoDigits(s.number) + " (" + InText(s) + ")";
  }
}

std::string Description(Series series, const Slot& s) {
  const std::string n = TwoDigits(s.number);
  switch (series) {
    case Series::In: return "in-scene " + n + ": " + InText(s);
    case Series::Out: return "out-scene " + n + ": " + OutText(s);
    case Series::Alt: return "alternate in-scene " + n + ": " + AltText(s);
  }
  return {};
}

std::vector<Scene> BuildCatalogue() {
  std::vector<Scene> all;
  // The series is the outer loop, so a scene sits at 60 times its series plus its slot less one:
  // SceneIn01 is at 0, SceneOut01 at 60 and SceneAlt01 at 120.
  for (const Series series : {Series::In, Series::Out, Series::Alt})
    for (int n = 1; n <= kSlotCount; ++n)
      all.push_back({SceneName(series, n), series, n, Description(series, SlotAt(n))});
  return all;
}

void RunIn(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold) {
  switch (s.family) {
    case Family::Cut: CutIn(st, path, hold); return;
    case Family::BoxSize: Unfold(st, s, path, hold); return;
    // Slots 06 to 60 share one frame, which picks the buffer and the transition from the slot.
    default: BufferedIn(st, s, path, hold); return;
  }
}

void RunOut(ProgramState& st, const Slot& s, std::int16_t hold) {
  switch (s.family) {
    case Family::Cut: CutToBlack(st, hold); return;
    case Family::BoxSize: Fold(st, s, hold); return;
    // Corners and wipes are kept apart from the tile families because their transitions spend the
    // hold themselves; BlackOut would hold a second time.
    case Family::CornerGrow:
    case Family::BandWipe:
    case Family::ColumnWipe: WipeOut(st, s, hold); return;
    case Family::Slide: SlideOut(st, s, hold); return;
    default: BlackOut(st, s, hold); return;
  }
}

}  // namespace

std::span<const Scene> AllScenes() {
  // Built on the first call and never changed afterwards, so the span and the pointers that
  // FindScene returns stay good while the program runs.
  static const std::vector<Scene> all = BuildCatalogue();
  return all;
}

const Scene* FindScene(std::string_view name) {
  // The cast matters because tolower is undefined for negative values, which a plain char may
  // hold.
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  // The comparison is given both ends of both names, so different lengths never match: "scenein3"
  // does not find SceneIn38.
  for (const Scene& s : AllScenes())
    if (std::equal(s.name.begin(), s.name.end(), name.begin(), name.end(),
                   [&](char a, char b) { return lower(a) == lower(b); }))
      return &s;
  return nullptr;
}

void Scene::Run(ProgramState& st, const std::string& path, std::int16_t hold) const {
  RunScene(st, series, slot, path, hold);
}

void Scene::Run(ProgramState& st, std::int16_t hold) const {
  // Checked before RunScene, so a refused call leaves no trace entry and touches no box.
  if (TakesPicture()) throw platform::RuntimeError(platform::err::kInvalidArgument, name + " needs a picture file");
  RunScene(st, series, slot, "", hold);
}

void RunScene(ProgramState& st, Series series, int slot, const std::string& path, std::int16_t hold) {
  // The lookup comes before the trace, so a slot number outside 1 to 60 throws without a scene
  // being recorded.
  const Slot& s = SlotAt(slot);
  st.rt.trace().Emit("scene", {{"name", SceneName(series, slot)}});
  switch (series) {
    case Series::In: RunIn(st, s, path, hold); return;
    case Series::Out: RunOut(st, s, hold); return;
    // Slots 06 to 60 have no alternate form and enter RunScene again as in-scenes, so the trace
    // gets two names: SceneAlt26, then SceneIn26.
    case Series::Alt:
      if (s.family == Family::Cut) Replace(st, path, hold);
      else if (s.family == Family::BoxSize) Curtain(st, s, path, hold);
      else RunScene(st, Series::In, slot, path, hold);
      return;
  }
}

}  // namespace fjv::scenes
