/*
 * Hands whole file texts to Enable and Disable and compares what comes back character by
 * character, so that a change to a user's other settings shows up. Enable gets the user's text,
 * whether that file exists, and the system's defaults, from which it takes the list when the
 * user's text has none. Disable needs only the text. The edits work on strings in memory, so each
 * case stands on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/XScreenSaverFile.h"

namespace fjv::xscreensaver {
namespace {

// The saver's line as the edits write it: last in the list, or running on to what follows.
const std::string kLast = "\t\t\t\t\"FJORDVUE\"  fjordvue --root\t\t\t    \\n";
// The two characters \n end a program's entry, and one more backslash before the real line end
// carries the value on to the next line. Built from kLast, so it has to be defined after it.
const std::string kRunOn = kLast + "\\";

// The shape of XScreenSaver's own app-defaults file.
const char kSystem[] =
    "! XScreenSaver defaults\n"
    "*timeout:\t\t0:10:00\n"
    "*programs:\t\t\t\t\t\t\t      \\\n"
    "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
    "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
    "\t\t\t\tslidescreen --root\t\t\t    \\n\n"
    "\n"
    "*pointerHysteresis:\t10\n";

struct EnableCase {
  const char* name;
  const char* before;
  std::string after;
  // The file once disabled again, where the edits leave a line they ended otherwise written;
  // null: the file as it was before.
  const char* disabled = nullptr;
};

// The entry that was last gets a backslash, or the new line would not belong to the list. One that
// lacked its \n gets that too and keeps it after Disable, hence the separate text in disabled.
TEST(XScreenSaverFile, EnableListsTheSaverLastKeepingEveryOtherLine) {
  const EnableCase cases[] = {
      {"a list that ends on its last program",
       "# mine\nmode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\tmaze --root\t\\n\\\n\t\tqix --root\t\\n\nlock:\tFalse\n",
       "# mine\nmode:\t\tone\nselected:\t1\nprograms:\t\t\\\n\t\tmaze --root\t\\n\\\n\t\tqix --root\t\\n\\\n" + kLast +
           "\nlock:\tFalse\n"},
      {"a list that ends on an empty line, as xscreensaver-settings writes it",
       "programs:\t\\\n\t\tmaze --root\t\\n\\\n\nlock:\tFalse\n",
       "programs:\t\\\n\t\tmaze --root\t\\n\\\n" + kRunOn + "\n\nlock:\tFalse\n"},
      {"a last program without its \\n", "programs:\t\\\n  maze --root\nfade: True\n",
       "programs:\t\\\n  maze --root \\n\\\n" + kLast + "\nfade: True\n",
       "programs:\t\\\n  maze --root \\n\nfade: True\n"},
      {"an empty list", "programs:\nfade: True\n", "programs:\t\\\n" + kLast + "\nfade: True\n"},
      {"an empty list with spaces", "programs:   \n", "programs:\t\\\n" + kLast + "\n", "programs:\n"},
      {"a list at the end of a file without a final newline", "programs:\t\\\n  maze --root \\n",
       "programs:\t\\\n  maze --root \\n\\\n" + kLast},
      {"a comment that looks like the list stays a comment",
       "# programs: fjordvue --root\nprograms:\t\\\n  maze --root \\n\n",
       "# programs: fjordvue --root\nprograms:\t\\\n  maze --root \\n\\\n" + kLast + "\n"},
      {"a value of another resource that runs on over a line like the list's",
       "textProgram: \\\nprograms: x\nprograms:\t\\\n  maze --root \\n\n",
       "textProgram: \\\nprograms: x\nprograms:\t\\\n  maze --root \\n\\\n" + kLast + "\n"},
  };
  // kSystem is passed though each text has a list of its own: none of its other programs may turn
  // up in the result.
  for (const EnableCase& c : cases) {
    const Edit e = Enable(c.before, true, kSystem);
    EXPECT_TRUE(e.error.empty()) << c.name;
    EXPECT_TRUE(e.changed) << c.name;
    EXPECT_EQ(e.text, c.after) << c.name;
    // Once only: a second time changes nothing.
    const Edit again = Enable(e.text, true, kSystem);
    EXPECT_FALSE(again.changed) << c.name;
    EXPECT_EQ(again.text, e.text) << c.name;
    // And disabling gives back the file as it was.
    EXPECT_EQ(Disable(e.text).text, c.disabled ? c.disabled : c.before) << c.name;
  }
}

// The saver is found with or without a label, a prefix such as "GL:", a path or further options,
// and also on the line of the key itself.
TEST(XScreenSaverFile, EnableFindsTheSaverHoweverItIsWritten) {
  const char* listed[] = {
      "programs:\t\\\n  fjordvue --root \\n\n",
      "programs:\t\\\n  \"FJORDVUE\" fjordvue --root \\n\\\n  maze --root \\n\n",
      "programs:\t\\\n  GL: \"Fjordvue\" /usr/bin/fjordvue --root --zoom 2 \\n\n",
      "programs: fjordvue --root \\n\n",
  };
  for (const char* text : listed) {
    const Edit e = Enable(text, true, kSystem);
    EXPECT_FALSE(e.changed) << text;
    EXPECT_EQ(e.text, text);
  }
  // Another program whose name only begins like the saver's is not the saver.
  EXPECT_TRUE(Enable("programs:\t\\\n  fjordvuex --root \\n\n", true, kSystem).changed);
}

// The leading dash marks a program switched off. It is replaced by a space, so the entry keeps its
// place and columns instead of being added a second time at the end.
TEST(XScreenSaverFile, EnableSwitchesOnTheSaverSwitchedOff) {
  const Edit e = Enable("programs:\t\\\n-  \"FJORDVUE\" fjordvue --root \\n\\\n  maze --root \\n\n", true, kSystem);
  EXPECT_TRUE(e.changed);
  EXPECT_EQ(e.text, "programs:\t\\\n   \"FJORDVUE\" fjordvue --root \\n\\\n  maze --root \\n\n");
}

// The system's entries are taken over as they are, with superquadrics still switched off. The key
// loses its leading asterisk, and slidescreen's line gets a backslash to run on to the saver's.
TEST(XScreenSaverFile, WithoutAFileOrAListTheSystemsListComesFirst) {
  const std::string system_list =
      "programs:\t\t\t\t\t\t\t      \\\n"
      "\t\t\t\tmaze --root\t\t\t\t    \\n\\\n"
      "- GL: \t\t\t\tsuperquadrics --root\t\t\t    \\n\\\n"
      "\t\t\t\tslidescreen --root\t\t\t    \\n\\\n" +
      kLast + "\n";
  const Edit made = Enable("", false, kSystem);
  EXPECT_TRUE(made.changed);
  EXPECT_EQ(made.text.substr(0, 2), "# ");
  EXPECT_NE(made.text.find("\n\n" + system_list), std::string::npos) << made.text;
  EXPECT_TRUE(made.text.ends_with(system_list)) << made.text;
  // Nothing else of the system's file: the rest stays the system's default.
  EXPECT_EQ(made.text.find("timeout"), std::string::npos);
  EXPECT_EQ(made.text.find("pointerHysteresis"), std::string::npos);

  // The text does not end in a newline, so one is put in first; otherwise the list's key would
  // become part of the comment.
  const Edit added = Enable("lock:\tFalse\n# the end", true, kSystem);
  EXPECT_EQ(added.text, "lock:\tFalse\n# the end\n" + system_list);

  // With no list in either text there is nothing to extend: an error, and no change.
  const Edit none = Enable("", false, "*timeout: 0:10:00\n");
  EXPECT_FALSE(none.error.empty());
  EXPECT_FALSE(none.changed);
}

// When the last entry goes, the one before it loses its backslash, or "lock: False" would be read
// as part of the list. When the only entry goes, a bare key remains. A comment that names the
// saver stays.
TEST(XScreenSaverFile, DisableTakesAwayEveryLineOfTheSaverAndNothingElse) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"programs:\t\\\n  maze --root \\n\\\n  fjordvue --root \\n\nlock: False\n",
       "programs:\t\\\n  maze --root \\n\nlock: False\n"},
      {"programs:\t\\\n  fjordvue --root \\n\\\n  maze --root \\n\nlock: False\n",
       "programs:\t\\\n  maze --root \\n\nlock: False\n"},
      {"programs:\t\\\n  fjordvue --root \\n\nlock: False\n", "programs:\nlock: False\n"},
      {"programs:\t\\\n- \"FJORDVUE\" fjordvue --root \\n\\\n  maze --root \\n\\\n  fjordvue --root --zoom 2 \\n\n",
       "programs:\t\\\n  maze --root \\n\n"},
      {"# fjordvue --root \\n\\\nlock: False\n", "# fjordvue --root \\n\\\nlock: False\n"},
  };
  for (const Case& c : cases) {
    const Edit e = Disable(c.before);
    EXPECT_EQ(e.text, c.after) << c.before;
    // The std::string makes this compare the texts and not two pointers. Only the comment case
    // expects no change.
    EXPECT_EQ(e.changed, std::string(c.before) != c.after) << c.before;
  }
}

}  // namespace
}  // namespace fjv::xscreensaver
