#pragma once
// Slots 02 to 05: scenes that change Picture1's height or width a step at a time.
#include <cstdint>
#include <string>

#include "scenes/SceneSlots.h"

namespace fjv {
struct ProgramState;
}

namespace fjv::scenes {

// The new picture is uncovered from the top edge down or from the left edge rightwards.
void Unfold(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold);
// Picture1 shrinks to nothing over the black window, then is hidden and given its size back.
void Fold(ProgramState& st, const Slot& s, std::int16_t hold);
// Picture1 shrinks away over the new picture, waiting in Picture2 behind it.
void Curtain(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold);

}  // namespace fjv::scenes
