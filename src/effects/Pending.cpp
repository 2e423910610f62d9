// Transitions not written yet: each raises the run-time error. Removed entry by entry as the
// transition units arrive.
#include "effects/Transitions.h"
#include "platform/Errors.h"

namespace fjv {
namespace {
// Joins the stub's name to a fixed text, so CopyTile reports "CopyTile is not available yet", and
// leaves by exception. It never returns, so a stub ends at this call without touching the program
// state.
[[noreturn]] void Pending(const char* name) {
  throw platform::RuntimeError(platform::err::kNotSupported, std::string(name) + " is not available yet");
}
}  // namespace

// The parameters are unnamed because none is read. Their types must still match the declaration
// callers use, since a different list would define a separate overload and leave those calls
// unresolved at link time.
void CopyTile(ProgramState&, std::int16_t, std::int16_t, long) { Pending("CopyTile"); }
void SequentialTiles(ProgramState&, std::int16_t, long) { Pending("SequentialTiles"); }
void AlternateTiles(ProgramState&, std::int16_t, long) { Pending("AlternateTiles"); }
void RandomTiles(ProgramState&, std::int16_t, long) { Pending("RandomTiles"); }
void SpiralTiles(ProgramState&, std::int16_t, std::int16_t, long) { Pending("SpiralTiles"); }
void CornerGrow(ProgramState&, std::int16_t, std::int16_t, std::int16_t) { Pending("CornerGrow"); }
void ColumnWipe(ProgramState&, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  Pending("ColumnWipe");
}
void BandWipe(ProgramState&, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t) {
  Pending("BandWipe");
}
void SlideFrame(ProgramState&, std::int16_t, std::int16_t, std::int16_t) { Pending("SlideFrame"); }
void StripSweep(ProgramState&, std::int16_t, std::int16_t) { Pending("StripSweep"); }
void StripSlideIn(ProgramState&, std::int16_t, std::int16_t) { Pending("StripSlideIn"); }

}  // namespace fjv
