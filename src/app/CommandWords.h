#pragma once
// The switches of the program's command line, "/S", "/C" and the Windows host's "/P": a slash
// and a letter, anywhere in the text, in either case (hosts send both).
#include <cstddef>
#include <string_view>

namespace fjv {

// The position just past the first "/x" in `text` for `letter` in either case, or npos.
std::size_t FindSwitch(std::string_view text, char letter);

// Whether `text` holds the switch "/x" for `letter`, in either case.
inline bool HasSwitch(std::string_view text, char letter) { return FindSwitch(text, letter) != std::string_view::npos; }

}  // namespace fjv
