#pragma once
// Scripted input for the headless display: one event a line, "MS kind args", '#' starts a comment.
//   MS key CODE      a key pressed (down, then up)
//   MS key CODE SHIFT  the same with modifiers held: 1 shift, 2 control, 4 alt (added up)
//   MS char CODE     a character typed
//   MS move X Y      the pointer moves to screen pixel X, Y
//   MS click X Y     the left button pressed and released at X, Y
//   MS ok            the Enter key
#include <optional>
#include <string>
#include <vector>

namespace fjv::platform {

struct ScriptEvent {
  enum class Kind { Key, Char, Move, Click, Ok };
  long long ms = 0;
  Kind kind = Kind::Key;
  int a = 0, b = 0;  // for a key, b holds the modifiers
};

struct ScriptParse {
  std::vector<ScriptEvent> events;  // in time order; events of one time keep their file order
  std::string error;                // "" when the whole text was understood
};

ScriptParse ParseEventScript(const std::string& text);

}  // namespace fjv::platform
