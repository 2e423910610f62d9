#pragma once
// The saver's line in XScreenSaver's list of programs, as the user's settings file
// (~/.xscreensaver) holds it. XScreenSaver reads its list from that file's `programs:` resource,
// or, where the user has no file, from the system's defaults (its app-defaults file, which
// belongs to XScreenSaver's package); it has no folder where another package could add a
// program. So the saver is listed by writing its line into the user's file.
//
// A resource runs on over the lines that end with a backslash; each program of the list is one
// such line ending in "\n\" (the last may end in "\n" alone). The edits here change only the
// `programs:` resource, and only by the saver's own line, so every other line and comment stays
// as it was, byte for byte; the saver's line goes last, so that `selected:` (an index into the
// list) still names the program it named.
#include <string>
#include <string_view>

namespace fjv::xscreensaver {

// The saver's entry: the name the settings list shows, and the command.
inline constexpr std::string_view kEntry = "\"FJORDVUE\"  fjordvue --root";

struct Edit {
  std::string text;      // the file as it is to be written
  bool changed = false;  // false: the file already says what was asked
  std::string error;     // why nothing can be done, or ""
};

// The user's file with the saver listed (and switched on, if a "-" had switched it off).
// `user_file` is the file's text; where the user has no file (`exists` false), or a file
// without a list, the list is made from `system_defaults` (the app-defaults file's text) and
// the saver's line, everything else left to the system's defaults as before.
Edit Enable(std::string_view user_file, bool exists, std::string_view system_defaults);

// The user's file without the saver's line (every line that runs fjordvue).
Edit Disable(std::string_view user_file);

}  // namespace fjv::xscreensaver
