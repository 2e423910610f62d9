/*
 * Keeps the launcher's options in one table and makes the usage text and the man page's options
 * section from it. An entry that the launcher handles has a function that checks the value, stores
 * it in the LaunchOptions it is given and answers with an error, empty when the value is accepted.
 * The usage is laid out at compile time by running one writer twice, first to count the characters
 * and then to fill an array of just that size. The man page entries are joined at run time. Both
 * follow the order of the table.
 */
#include "app/OptionTable.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "platform/machine/WholeNumber.h"
#include "app/HostSettings.h"

namespace fjv {
namespace {

// An option's number: decimal, at most 18 digits (leading zeros counted), so that every one
// fits a long long.
bool ParseNumber(const std::string& s, long long& out) {
  // Eighteen digits reach at most 999,999,999,999,999,999, below the long long limit of about 9.2
  // times 10 to the 18th, so the cast cannot overflow. On failure `out` keeps its former value, so
  // a caller must test the result before using it.
  const auto v = platform::ReadWholeNumber(s, {.max_digits = 18});
  if (v) out = static_cast<long long>(*v);
  return v.has_value();
}

// Launch takes an empty file or folder name in the options to mean that the option was not given,
// so an empty value let through here would be ignored without a word. The callers store the value
// before they return this result, so a refused one has still been written.
std::string NotEmpty(const char* option, const std::string& v) {
  return v.empty() ? std::string(option) + " wants a file name, got ''" : std::string();
}

// Both options write the same two fields, so when both are applied the last one wins. An unknown
// host is refused before either field changes.
std::string HostOption(LaunchOptions& o, const std::string& host, bool enable) {
  if (!KnownHost(host))
    return std::string(enable ? "--enable" : "--disable") + " knows xscreensaver, got '" + host + "'";
  o.set_host = host;
  o.enable_host = enable;
  return {};
}

// In the order that --help, the README and the man page list them.
constexpr OptionSpec kOptions[] = {
    {"/S", nullptr, "run the screen saver",
     R"man(.B /S
Run the screen saver.)man",
     nullptr},
    {"/C", nullptr, "show the setup dialog",
     R"man(.B /C
Show the setup dialog.)man",
     nullptr},
    {"--headless", nullptr, "run on the headless display (no window system; virtual time)",
     R"man(.B \-\-headless
Run on the headless display: no window system, virtual time.)man",
     [](LaunchOptions& o, const std::string&) {
       // The empty result is spelled std::string() because the lambda's deduced return type must
       // match that of `apply`: a bare "" would deduce const char* and the lambda would no longer
       // convert to the function pointer. It must also capture nothing, for the same conversion.
       o.headless = true;
       return std::string();
     }},
    {"--screen", "WxH", "headless screen size in pixels, at most 4096 a side (default 1024x768)",
     R"man(.BI \-\-screen " W" x H
Headless screen size in pixels, at most 4096 a side (default 1024x768).)man",
     [](LaunchOptions& o, const std::string& v) {
       const auto x = v.find('x');
       long long w = 0, h = 0;
       // The test for a missing 'x' must come first: with npos both substr calls would give the
       // whole text, and "800" would pass as 800 by 800. "1024x768" splits at index 4 into 1024
       // and 768. The limits are checked on the long long values, so the casts to int below lose
       // nothing.
       if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 1 ||
           h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
         return "--screen wants WIDTHxHEIGHT in pixels, 1 to " + std::to_string(kMaxScreenSide) + " a side, got '" + v +
                "'";
       o.screen_width = static_cast<int>(w);
       o.screen_height = static_cast<int>(h);
       // Records that a size was asked for, which the width and height cannot show when the size
       // given equals the default.
       o.screen_given = true;
       return std::string();
     }},
    {"--events", "FILE",
     "headless scripted input, one event a line: 'MS key CODE [SHIFT]' (SHIFT a\n"
     "mask: 1 shift, 2 control, 4 alt), 'MS char CODE', 'MS move X Y',\n"
     "'MS click X Y', 'MS ok'; '#' starts a comment; a regular file of at\n"
     "most 1 MiB",
     R"man(.BI \-\-events " FILE"
Headless scripted input, one event a line:
.RI \(oq MS " key " CODE " [" SHIFT ]\(cq
.RI ( SHIFT
a mask: 1 shift, 2 control, 4 alt),
.RI \(oq MS " char " CODE \(cq,
.RI \(oq MS " move " "X Y" \(cq,
.RI \(oq MS " click " "X Y" \(cq,
.RI \(oq MS " ok" \(cq;
\(oq#\(cq starts a comment.
The file must be a regular file of at most 1 MiB; a line that cannot be read
is named by its number.)man",
     [](LaunchOptions& o, const std::string& v) {
       o.events_file = v;
       return NotEmpty("--events", v);
     }},
    {"--until", "MS", "headless: stop the run at virtual time MS (status 0)",
     R"man(.BI \-\-until " MS"
Headless: stop the run at virtual time
.I MS
(status 0).)man",
     [](LaunchOptions& o, const std::string& v) {
       long long ms = 0;
       if (!ParseNumber(v, ms)) return "--until wants milliseconds, got '" + v + "'";
       o.until = ms;
       return std::string();
     }},
    {"--snapshot", "MS:FILE", "headless: write the screen at virtual time MS as PNG (repeatable)",
     R"man(.BI \-\-snapshot " MS" : FILE
Headless: write the screen at virtual time
.I MS
as PNG (repeatable).)man",
     [](LaunchOptions& o, const std::string& v) {
       const auto colon = v.find(':');
       long long ms = 0;
       // Only the first colon divides, so "500:a:b.png" means 500 ms and the file "a:b.png". The
       // last condition refuses an empty file name, as in "500:". Without the npos test a plain
       // "500" would serve as both the time and the name.
       if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), ms) || colon + 1 >= v.size())
         return "--snapshot wants MS:FILE, got '" + v + "'";
       o.snapshots.push_back({ms, v.substr(colon + 1)});
       return std::string();
     }},
    {"--trace", "FILE", "write the run's trace as JSON Lines",
     R"man(.BI \-\-trace " FILE"
Write the run's trace as JSON Lines: one object per event with
.B t
(milliseconds since the start: virtual on the headless display, real elsewhere)
and
.BR ev .)man",
     [](LaunchOptions& o, const std::string& v) {
       o.trace_file = v;
       return NotEmpty("--trace", v);
     }},
    {"--zoom", "N|fit",
     "desktop: show the pictures N times larger, or as large as fits the\n"
     "monitor (by any factor, scaled smoothly where it is not whole)",
     R"man(.BR \-\-zoom " \fIN\fR|" fit
Desktop: show the pictures
.I N
times larger, or as large as fits the monitor.
Fit takes any factor: the picture as high (or as wide) as the monitor, its shape kept;
a whole factor draws each pixel as a block, any other scales the show smoothly (bilinear),
on X11 and on Wayland alike.)man",
     [](LaunchOptions& o, const std::string& v) {
       long long n = 0;
       // The word fit skips the number test, and anything else must be a whole number from 1 to
       // 16. The value is kept as text so that one field holds both forms; `n` serves the check
       // alone.
       if (v != "fit" && (!ParseNumber(v, n) || n < 1 || n > 16))
         return "--zoom wants a whole number or 'fit', got '" + v + "'";
       o.zoom = v;
       return std::string();
     }},
    {"--window-system", "x11|wayland",
     "desktop: the window system to show on (default: a Wayland compositor\n"
     "with a seat, else the X server)",
     R"man(.BR \-\-window\-system " x11|wayland"
Desktop: show on the X server, or on the Wayland compositor, and on no other.
By default the compositor that
.B WAYLAND_DISPLAY
names is taken where it offers a seat and the show is not hosted, else the X server of
.BR DISPLAY .)man",
     [](LaunchOptions& o, const std::string& v) {
       if (v != "x11" && v != "wayland") return "--window-system wants x11 or wayland, got '" + v + "'";
       o.window_system = v;
       return std::string();
     }},
    {"--scene", "NAME",
     "run the named scene of the catalogue instead of the show (repeatable,\n"
     "in order); pictures 01cs01.bmp, 01cs02.bmp, ... in turn",
     R"man(.BI \-\-scene " NAME"
Run the named scene of the catalogue instead of the show (repeatable, in
order), with the pictures 1, 2, 3, \&... in turn.
A misspelt name is refused with the names closest to it.)man",
     [](LaunchOptions& o, const std::string& v) {
       // Each use adds a name, so order and repeats are kept. The name is not looked up here:
       // Launch passes the options to ChooseScenes, which can still refuse them.
       o.scenes.push_back(v);
       return std::string();
     }},
    {"--hold", "S", "seconds each scene holds its picture, 1 to 32 (with --scene; default 2)",
     R"man(.BI \-\-hold " S"
Seconds each scene holds its picture, 1 to 32 (with
.BR \-\-scene ;
default 2).)man",
     [](LaunchOptions& o, const std::string& v) {
       long long s = 0;
       if (!ParseNumber(v, s) || s < 1 || s > kMaxHoldSeconds)
         return "--hold wants whole seconds, 1 to " + std::to_string(kMaxHoldSeconds) + ", got '" + v + "'";
       o.hold = s;
       return std::string();
     }},
    {"--list-scenes", nullptr, "print the 180 scenes of the catalogue, one a line",
     R"man(.B \-\-list\-scenes
Print the 180 scenes of the catalogue, one a line, with what each does.)man",
     [](LaunchOptions& o, const std::string&) {
       o.list_scenes = true;
       return std::string();
     }},
    {"--record", "DIR", "headless: write what the screen shows as numbered PNG frames",
     R"man(.BI \-\-record " DIR"
Headless: write what the screen shows as numbered PNG frames; a frame in
which nothing changed is a hard link to the one before.)man",
     [](LaunchOptions& o, const std::string& v) {
       o.record_dir = v;
       return NotEmpty("--record", v);
     }},
    {"--fps", "N", "frames a second of virtual time for --record (default 25)",
     R"man(.BI \-\-fps " N"
Frames a second of virtual time for
.B \-\-record
(default 25).)man",
     [](LaunchOptions& o, const std::string& v) {
       long long n = 0;
       // The upper limit also keeps the value within the int that Launch casts it to. When the
       // option is absent the field stays unset and Launch records at 25.
       if (!ParseNumber(v, n) || n < 1 || n > 1000) return "--fps wants 1 to 1000 frames a second, got '" + v + "'";
       o.fps = n;
       return std::string();
     }},
    {"--root", nullptr,
     "play the show in the screen-saver host's window (XSCREENSAVER_WINDOW),\n"
     "or else on the display's root window",
     R"man(.B \-\-root
Play the show in the screen-saver host's window (the window named by
.BR XSCREENSAVER_WINDOW ),
or else on the display's root window.)man",
     [](LaunchOptions& o, const std::string&) {
       o.root = true;
       return std::string();
     }},
    {"--window-id", "ID",
     "play the show in the X window ID, decimal or 0x hexadecimal (a host's\n"
     "settings preview)",
     R"man(.BI \-\-window\-id " ID"
Play the show in the X window
.I ID
(decimal or 0x hexadecimal), as a host's settings preview does.)man",
     [](LaunchOptions& o, const std::string& v) {
       // An id that cannot be read leaves the field empty, which is what the next line tests. When
       // --root is given too, ChooseHost takes this id.
       o.window_id = ParseWindowId(v);
       if (!o.window_id) return "--window-id wants an X window id (decimal or 0x hexadecimal), got '" + v + "'";
       return std::string();
     }},
    {"--enable", "xscreensaver", "list FJORDVUE in your ~/.xscreensaver, or take it out, and end",
     R"man(.B \-\-enable xscreensaver
List FJORDVUE in XScreenSaver's list of programs, the
.B programs:
resource of
.IR ~/.xscreensaver ,
and end: one line added at the end of the list, every other line kept as it
was; where there is no such file, one made from XScreenSaver's defaults
.RI ( /etc/X11/app\-defaults/XScreenSaver ).
Nothing changes when the list names the saver already, and the command refuses
(status 1) while
.B xscreensaver\-settings
runs, as that program would write its own copy over the change.
XScreenSaver reads the changed file by itself.)man",
     [](LaunchOptions& o, const std::string& v) { return HostOption(o, v, true); }},
    {"--disable", "xscreensaver", nullptr,
     R"man(.B \-\-disable xscreensaver
Take every line that runs fjordvue out of that list, and end.)man",
     [](LaunchOptions& o, const std::string& v) { return HostOption(o, v, false); }},
    {"--help", nullptr, "",
     R"man(.B \-\-help
Print the options and end.)man",
     [](LaunchOptions& o, const std::string&) {
       o.help = true;
       return std::string();
     }},
    {"--version", nullptr, nullptr,
     R"man(.B \-\-version
Print the version and end.)man",
     [](LaunchOptions& o, const std::string&) {
       o.version = true;
       return std::string();
     }},
};

// The usage text, made from the table as the program is compiled: each option and its value,
// with the options said with it, then its words from the 22nd column (on a line of their own
// below an option too long for that), each further line of them as far in.
constexpr std::size_t kHelpColumn = 21;

// `size` is both the count so far and the next position to write, so a pass with `out` null moves
// exactly as a writing pass does. No bound is checked here: the buffer must be as large as a
// counting pass found.
struct Writer {
  char* out = nullptr;  // null: only counts
  std::size_t size = 0;
  constexpr void Put(char c) {
    if (out) out[size] = c;
    ++size;
  }
  constexpr void Put(const char* s) {
    while (*s) Put(*s++);
  }
  constexpr void Spaces(std::size_t n) {
    while (n-- > 0) Put(' ');
  }
};

// Prints one block for each entry that has help text, together with the entries after it whose
// help is null. Its output must depend on the table alone, since the counting and the writing pass
// have to agree to the character.
constexpr void WriteUsage(Writer& w) {
  w.Put("usage: fjordvue [options] [/S | /C]\n");
  bool options_begun = false;
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const OptionSpec& first = kOptions[i];
    // An entry with null help was already printed by the group before it. It therefore needs an
    // entry with help somewhere ahead of it, or it would not appear at all.
    if (!first.help) continue;
    // The program's switches have no `apply` and stand first in the table, so they come out above
    // this heading. The flag keeps the heading to a single line.
    if (first.apply && !options_begun) {
      w.Put("options:\n");
      options_begun = true;
    }
    const std::size_t line_start = w.size;
    w.Put("  ");
    // For --help, whose help is "" rather than null, this takes in --version and gives "  --help,
    // --version".
    for (std::size_t j = i; j < std::size(kOptions) && (j == i || !kOptions[j].help); ++j) {
      if (j != i) w.Put(", ");
      w.Put(kOptions[j].name);
      if (kOptions[j].value) {
        w.Put(' ');
        w.Put(kOptions[j].value);
      }
    }
    if (*first.help) {
      const std::size_t width = w.size - line_start;
      // "  --screen WxH" is 14 wide and gets 7 spaces, while "  --window-system x11|wayland" is 29
      // wide and sends its words to the next line. A width of exactly 21 also breaks the line, so
      // at least one space parts the option from its words.
      if (width < kHelpColumn) {
        w.Spaces(kHelpColumn - width);
      } else {
        w.Put('\n');
        w.Spaces(kHelpColumn);
      }
      for (const char* c = first.help; *c; ++c) {
        w.Put(*c);
        // Help text must not end in '\n', or the block would close with a line of bare spaces.
        if (*c == '\n') w.Spaces(kHelpColumn);
      }
    }
    w.Put('\n');
  }
}

// The counting pass: `out` stays null, and only the size is kept.
constexpr std::size_t kUsageSize = [] {
  Writer w;
  WriteUsage(w);
  return w.size;
}();

// The array has no room for a closing NUL, so its readers must go by its size.
constexpr std::array<char, kUsageSize> kUsage = [] {
  std::array<char, kUsageSize> text{};
  Writer w{text.data()};
  WriteUsage(w);
  return text;
}();

}  // namespace

// The span points at the constant table itself, so it stays valid for the whole run.
std::span<const OptionSpec> OptionTable() { return kOptions; }

std::string UsageText() { return std::string(kUsage.data(), kUsage.size()); }

// Covers every entry, also those the usage joins to the one before, so `man` may not be null
// anywhere. The entries end without a line break, and the one added here keeps the next ".TP" at
// the start of its line.
std::string ManPageOptions() {
  std::string out;
  for (const OptionSpec& o : kOptions) out += std::string(".TP\n") + o.man + "\n";
  return out;
}

}  // namespace fjv
