#pragma once
// The frames that every scene of the catalogue is built from: the buffered in-scene, the black
// out-scene, the wipe-out, the slide-out, and the three plain scenes of slot 01.
#include <cstdint>
#include <string>

#include "scenes/SceneSlots.h"

namespace fjv {
struct ProgramState;
}

namespace fjv::scenes {

// Runs the slot's transition from the buffer onto Picture1: the in-form for in-scenes, the
// out-form (for a slide: out over black) for out-scenes. Wipes and corners end with `hold`.
void RunTransition(ProgramState& st, const Slot& s, bool out, std::int16_t hold);

// Slots 06 to 60: the new picture goes into a buffer and the transition brings it on.
void BufferedIn(ProgramState& st, const Slot& s, const std::string& path, std::int16_t hold);
// Slots 26 to 52: black tiles of an emptied Picture2 cover the picture.
void BlackOut(ProgramState& st, const Slot& s, std::int16_t hold);
// Slots 06 to 25: the wipe copies the empty Picture2 over the picture and holds.
void WipeOut(ProgramState& st, const Slot& s, std::int16_t hold);
// Slots 53 to 60: the picture slides away over black.
void SlideOut(ProgramState& st, const Slot& s, std::int16_t hold);

// Slot 01.
void CutIn(ProgramState& st, const std::string& path, std::int16_t hold);
void CutToBlack(ProgramState& st, std::int16_t hold);
void Replace(ProgramState& st, const std::string& path, std::int16_t hold);

}  // namespace fjv::scenes
