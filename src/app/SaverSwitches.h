#pragma once
// The switches by which the Windows screen-saver host starts a saver:
//   /s            run the show
//   /c, /c:HWND   the setup dialog (owned by the host's window HWND when given)
//   /p HWND, /p:HWND   the show in the host's preview window HWND
// in either case, anywhere in the text; "/c" wins over "/s", and "/s" over "/p". No arguments
// at all (Windows' "Configure" verb) is the setup dialog too, as for every Windows saver. A
// minus sign in place of the slash is not a switch, and anything else (the host's "/a" among
// it) asks for nothing: the program ends at once.
#include <cstdint>
#include <string>
#include <string_view>

namespace fjv {

struct SaverSwitches {
  enum class Mode { None, Show, Setup, Preview };
  Mode mode = Mode::None;
  std::uintptr_t window = 0;  // the owner (Setup) or the preview window (Preview); 0 if none

  // The command line the program itself reads for this request.
  std::string ProgramCommand() const;
};

// `arguments` is the command line without the program's own name.
SaverSwitches ParseSaverSwitches(std::string_view arguments);

}  // namespace fjv
