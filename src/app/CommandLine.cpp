#include "app/CommandLine.h"

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/HostSettings.h"
#include "platform/WholeNumber.h"
#include "scenes/Catalogue.h"

namespace fjv {
namespace {

// An option's number: decimal, at most 18 digits (leading zeros counted), so that every one
// fits a long long.
bool ParseNumber(const std::string& s, long long& out) {
  const auto v = platform::ReadWholeNumber(s, {.max_digits = 18});
  if (v) out = static_cast<long long>(*v);
  return v.has_value();
}

std::string NotEmpty(const char* option, const std::string& v) {
  return v.empty() ? std::string(option) + " wants a file name, got ''" : std::string();
}

std::string HostOption(LaunchOptions& o, const std::string& host, bool enable) {
  if (!KnownHost(host)) return std::string(enable ? "--enable" : "--disable") + " knows xscreensaver, got '" + host + "'";
  o.set_host = host;
  o.enable_host = enable;
  return {};
}

struct OptionSpec {
  const char* name;
  bool takes_value;
  std::function<std::string(LaunchOptions&, const std::string&)> apply;  // returns an error or ""
};

const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> specs = {
      {"--headless", false, [](LaunchOptions& o, const std::string&) { o.headless = true; return std::string(); }},
      {"--screen", true,
       [](LaunchOptions& o, const std::string& v) {
         const auto x = v.find('x');
         long long w = 0, h = 0;
         if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
             w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide)
           return "--screen wants WIDTHxHEIGHT in pixels, 1 to " + std::to_string(kMaxScreenSide) +
                  " a side, got '" + v + "'";
         o.screen_width = static_cast<int>(w);
         o.screen_height = static_cast<int>(h);
         o.screen_given = true;
         return std::string();
       }},
      {"--events", true, [](LaunchOptions& o, const std::string& v) { o.events_file = v; return NotEmpty("--events", v); }},
      {"--until", true,
       [](LaunchOptions& o, const std::string& v) {
         long long ms = 0;
         if (!ParseNumber(v, ms)) return "--until wants milliseconds, got '" + v + "'";
         o.until = ms;
         return std::string();
       }},
      {"--trace", true, [](LaunchOptions& o, const std::string& v) { o.trace_file = v; return NotEmpty("--trace", v); }},
      {"--snapshot", true,
       [](LaunchOptions& o, const std::string& v) {
         const auto colon = v.find(':');
         long long ms = 0;
         if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), ms) || colon + 1 >= v.size())
           return "--snapshot wants MS:FILE, got '" + v + "'";
         o.snapshots.push_back({ms, v.substr(colon + 1)});
         return std::string();
       }},
      {"--zoom", true,
       [](LaunchOptions& o, const std::string& v) {
         long long n = 0;
         if (v != "fit" && (!ParseNumber(v, n) || n < 1 || n > 16)) return "--zoom wants a whole number or 'fit', got '" + v + "'";
         o.zoom = v;
         return std::string();
       }},
      {"--window-system", true,
       [](LaunchOptions& o, const std::string& v) {
         if (v != "x11" && v != "wayland") return "--window-system wants x11 or wayland, got '" + v + "'";
         o.window_system = v;
         return std::string();
       }},
      {"--scene", true, [](LaunchOptions& o, const std::string& v) { o.scenes.push_back(v); return std::string(); }},
      {"--hold", true,
       [](LaunchOptions& o, const std::string& v) {
         long long s = 0;
         if (!ParseNumber(v, s) || s < 1 || s > kMaxHoldSeconds)
           return "--hold wants whole seconds, 1 to " + std::to_string(kMaxHoldSeconds) + ", got '" + v + "'";
         o.hold = s;
         return std::string();
       }},
      {"--list-scenes", false, [](LaunchOptions& o, const std::string&) { o.list_scenes = true; return std::string(); }},
      {"--record", true, [](LaunchOptions& o, const std::string& v) { o.record_dir = v; return NotEmpty("--record", v); }},
      {"--fps", true,
       [](LaunchOptions& o, const std::string& v) {
         long long n = 0;
         if (!ParseNumber(v, n) || n < 1 || n > 1000) return "--fps wants 1 to 1000 frames a second, got '" + v + "'";
         o.fps = n;
         return std::string();
       }},
      {"--root", false, [](LaunchOptions& o, const std::string&) { o.root = true; return std::string(); }},
      {"--window-id", true,
       [](LaunchOptions& o, const std::string& v) {
         o.window_id = ParseWindowId(v);
         if (!o.window_id) return "--window-id wants an X window id (decimal or 0x hexadecimal), got '" + v + "'";
         return std::string();
       }},
      {"--enable", true, [](LaunchOptions& o, const std::string& v) { return HostOption(o, v, true); }},
      {"--disable", true, [](LaunchOptions& o, const std::string& v) { return HostOption(o, v, false); }},
      {"--help", false, [](LaunchOptions& o, const std::string&) { o.help = true; return std::string(); }},
      {"--version", false, [](LaunchOptions& o, const std::string&) { o.version = true; return std::string(); }},
  };
  return specs;
}

}  // namespace

std::string UsageText() {
  return "usage: fjordvue [options] [/S | /C]\n"
         "  /S                 run the screen saver\n"
         "  /C                 show the setup dialog\n"
         "options:\n"
         "  --headless         run on the headless display (no window system; virtual time)\n"
         "  --screen WxH       headless screen size in pixels, at most 4096 a side (default 1024x768)\n"
         "  --events FILE      headless scripted input: 'MS key CODE [SHIFT]', 'MS char CODE', 'MS move X Y',\n"
         "                     'MS click X Y', 'MS ok'; '#' starts a comment; a regular file of at most 1 MiB\n"
         "  --until MS         headless: stop the run at virtual time MS (status 0)\n"
         "  --snapshot MS:FILE headless: write the screen at virtual time MS as PNG (repeatable)\n"
         "  --trace FILE       write the run's trace as JSON Lines\n"
         "  --zoom N|fit       desktop: show the pictures N times larger, or as large as fits the\n"
         "                     monitor (X11: by any factor, scaled smoothly where it is not whole)\n"
         "  --window-system x11|wayland\n"
         "                     desktop: the window system to show on (default: a Wayland compositor\n"
         "                     with a seat, else the X server)\n"
         "  --scene NAME       run the named scene of the catalogue instead of the show (repeatable,\n"
         "                     in order); pictures 01cs01.bmp, 01cs02.bmp, ... in turn\n"
         "  --hold S           seconds each scene holds its picture, 1 to 32 (with --scene; default 2)\n"
         "  --list-scenes      print the 180 scenes of the catalogue, one a line\n"
         "  --record DIR       headless: write what the screen shows as numbered PNG frames\n"
         "  --fps N            frames a second of virtual time for --record (default 25)\n"
         "  --root             play the show in the screen-saver host's window (XSCREENSAVER_WINDOW),\n"
         "                     or else on the display's root window\n"
         "  --window-id ID     play the show in the X window ID (a host's settings preview)\n"
         "  --enable xscreensaver, --disable xscreensaver\n"
         "                     list FJORDVUE in your ~/.xscreensaver, or take it out, and end\n"
         "  --help, --version\n";
}

ParseResult ParseArgs(const std::vector<std::string>& args) {
  ParseResult r;
  std::vector<std::string> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      words.push_back(a);
      continue;
    }
    const OptionSpec* spec = nullptr;
    for (const auto& s : Options())
      if (a == s.name) spec = &s;
    if (!spec) {
      r.error = "unknown option '" + a + "'";
      return r;
    }
    std::string value;
    if (spec->takes_value) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return r;
      }
      value = args[++i];
    }
    if (std::string e = spec->apply(r.options, value); !e.empty()) {
      r.error = e;
      return r;
    }
  }
  for (std::size_t i = 0; i < words.size(); ++i) r.options.command_line += (i ? " " : "") + words[i];

  const LaunchOptions& o = r.options;
  if (!o.headless && (o.screen_given || !o.events_file.empty() || o.until || !o.snapshots.empty() ||
                      !o.record_dir.empty()))
    r.error = "--screen, --events, --until, --snapshot and --record need --headless";
  else if (o.fps && o.record_dir.empty())
    r.error = "--fps goes with --record";
  else if (o.hold && o.scenes.empty())
    r.error = "--hold goes with --scene";
  else if (o.headless && !o.zoom.empty())
    r.error = "--zoom is for the desktop display, not --headless";
  else if (o.headless && !o.window_system.empty())
    r.error = "--window-system is for the desktop display, not --headless";
  else if (o.window_system == "wayland" && (o.root || o.window_id))
    r.error = "--root and --window-id play in an X window: they go with --window-system x11";
  else if (o.headless && (o.root || o.window_id))
    r.error = "--root and --window-id are for the desktop display, not --headless";
  return r;
}

std::optional<unsigned long> ParseWindowId(const std::string& text) {
  std::string_view digits = text;
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits.remove_prefix(2);
    base = 16;
  }
  // X ids are 32-bit and never 0 (0 is None).
  const auto v = platform::ReadWholeNumber(digits, {.base = base, .max_digits = 10, .min = 1, .max = 0xFFFFFFFFull});
  if (!v) return std::nullopt;
  return static_cast<unsigned long>(*v);
}

std::string ChooseScenes(const LaunchOptions& o, ScenePreview& preview) {
  preview.hold = static_cast<std::int16_t>(o.hold.value_or(2));
  for (const std::string& name : o.scenes) {
    const scenes::Scene* scene = scenes::FindScene(name);
    if (!scene) {
      std::string error = "there is no scene '" + name + "'";
      const auto near = NearSceneNames(name);
      for (std::size_t i = 0; i < near.size(); ++i) error += (i ? ", " : "; did you mean ") + near[i];
      return error + (near.empty() ? "" : "?") + " (--list-scenes lists them all)";
    }
    preview.scenes.push_back(scene);
  }
  return {};
}

}  // namespace fjv
