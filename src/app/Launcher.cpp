#include "app/Launcher.h"

#include <cctype>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/Main.h"
#include "app/ScenePreview.h"
#include "scenes/Catalogue.h"
#include "platform/Picture.h"

namespace fjv {
namespace {

constexpr const char* kVersion = "fjordvue 1.0.0";

bool ParseNumber(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < 0) return false;
  out = v;
  return true;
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
             w < 1 || h < 1 || w > 16384 || h > 16384)
           return "--screen wants WIDTHxHEIGHT in pixels, got '" + v + "'";
         o.screen_width = static_cast<int>(w);
         o.screen_height = static_cast<int>(h);
         o.screen_given = true;
         return std::string();
       }},
      {"--events", true, [](LaunchOptions& o, const std::string& v) { o.events_file = v; return std::string(); }},
      {"--until", true,
       [](LaunchOptions& o, const std::string& v) {
         long long ms = 0;
         if (!ParseNumber(v, ms)) return "--until wants milliseconds, got '" + v + "'";
         o.until = ms;
         return std::string();
       }},
      {"--trace", true, [](LaunchOptions& o, const std::string& v) { o.trace_file = v; return std::string(); }},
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
      {"--scene", true, [](LaunchOptions& o, const std::string& v) { o.scenes.push_back(v); return std::string(); }},
      {"--hold", true,
       [](LaunchOptions& o, const std::string& v) {
         long long s = 0;
         if (!ParseNumber(v, s) || s > 32767) return "--hold wants whole seconds, got '" + v + "'";
         o.hold = s;
         return std::string();
       }},
      {"--list-scenes", false, [](LaunchOptions& o, const std::string&) { o.list_scenes = true; return std::string(); }},
      {"--record", true, [](LaunchOptions& o, const std::string& v) { o.record_dir = v; return std::string(); }},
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
      {"--help", false, [](LaunchOptions& o, const std::string&) { o.help = true; return std::string(); }},
      {"--version", false, [](LaunchOptions& o, const std::string&) { o.version = true; return std::string(); }},
  };
  return specs;
}

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::string UsageText() {
  return "usage: fjordvue [options] [/S | /C]\n"
         "  /S                 run the screen saver\n"
         "  /C                 show the setup dialog\n"
         "options:\n"
         "  --headless         run on the headless display (no window system; virtual time)\n"
         "  --screen WxH       headless screen size in pixels (default 1024x768)\n"
         "  --events FILE      headless scripted input: 'MS key CODE [SHIFT]', 'MS char CODE', 'MS move X Y',\n"
         "                     'MS click X Y', 'MS ok'; '#' starts a comment\n"
         "  --until MS         headless: stop the run at virtual time MS (status 0)\n"
         "  --snapshot MS:FILE headless: write the screen at virtual time MS as PNG (repeatable)\n"
         "  --trace FILE       write the run's trace as JSON Lines\n"
         "  --zoom N|fit       desktop: show the pictures N times larger, or as large as fits\n"
         "  --scene NAME       run the named scene of the catalogue instead of the show (repeatable,\n"
         "                     in order); pictures 01cs01.bmp, 01cs02.bmp, ... in turn\n"
         "  --hold S           seconds each scene holds its picture (with --scene; default 2)\n"
         "  --list-scenes      print the 180 scenes of the catalogue, one a line\n"
         "  --record DIR       headless: write what the screen shows as numbered PNG frames\n"
         "  --fps N            frames a second of virtual time for --record (default 25)\n"
         "  --root             play the show in the screen-saver host's window (XSCREENSAVER_WINDOW),\n"
         "                     or else on the display's root window\n"
         "  --window-id ID     play the show in the X window ID (a host's settings preview)\n"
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
  else if (o.headless && (o.root || o.window_id))
    r.error = "--root and --window-id are for the desktop display, not --headless";
  return r;
}

std::optional<unsigned long> ParseWindowId(const std::string& text) {
  std::string digits = text;
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    digits = digits.substr(2);
    base = 16;
  }
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  for (const char c : digits)
    if (!(base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
      return std::nullopt;
  const unsigned long long v = std::strtoull(digits.c_str(), nullptr, base);
  // X ids are 32-bit and never 0 (0 is None).
  if (v == 0 || v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<unsigned long>(v);
}

std::string ResolveHost(LaunchOptions& o, const char* xscreensaver_window) {
  if (o.headless) return {};
  const bool asked = o.root || o.window_id;
  const bool has_env = xscreensaver_window && *xscreensaver_window;
  if (!asked && !has_env) return {};
  std::string upper = o.command_line;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The setup dialog is not the host's to show: asked for, it opens as a window of its own.
  if (upper.find("/C") != std::string::npos) {
    if (asked) return "--root and --window-id run the show, not the setup dialog";
    return {};
  }
  if (o.window_id) {
    o.host_window = *o.window_id;
  } else if (has_env) {
    const auto id = ParseWindowId(xscreensaver_window);
    if (!id) return std::string("XSCREENSAVER_WINDOW is not a window id: '") + xscreensaver_window + "'";
    o.host_window = *id;
  } else {
    o.host_window = 0;
  }
  o.host = true;
  o.command_line = "/S";
  return {};
}

int RunProgram(platform::Backend& backend, const platform::RuntimeOptions& options, platform::Trace& trace,
               const Entry& entry) {
  int status = 0;
  std::string reason;
  {
    platform::Runtime rt(backend, options, trace);
    trace.Emit("start", {{"cmdline", options.command_line}});
    try {
      if (entry) entry(rt);
      else Main(rt);
    } catch (const platform::ProgramEnd& end) {
      status = end.status;
      reason = end.reason;
    } catch (const platform::RuntimeError& e) {
      status = 1;
      reason = std::string("fjordvue: error before the handler: ") + e.what();
    } catch (const std::exception& e) {
      status = 70;
      reason = std::string("fjordvue: internal error: ") + e.what();
    }
    rt.Shutdown();
    trace.Emit("end", {{"status", status}});
  }
  if (!reason.empty()) std::cerr << reason << '\n';
  return status;
}

int Launch(int argc, char** argv, const Machine& machine) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult parsed = ParseArgs(args);
  if (!parsed.error.empty()) {
    std::cerr << "fjordvue: " << parsed.error << "\n" << UsageText();
    return 2;
  }
  LaunchOptions& o = parsed.options;
  if (const std::string e = ResolveHost(o, std::getenv("XSCREENSAVER_WINDOW")); !e.empty()) {
    std::cerr << "fjordvue: " << e << '\n';
    return 2;
  }
  if (o.help) {
    std::cout << UsageText();
    return 0;
  }
  if (o.version) {
    std::cout << kVersion << '\n';
    return 0;
  }
  if (o.list_scenes) {
    for (const scenes::Scene& s : scenes::AllScenes()) std::cout << s.name << "  " << s.description << '\n';
    return 0;
  }
  Entry entry;
  if (!o.scenes.empty()) {
    ScenePreview preview;
    preview.hold = static_cast<std::int16_t>(o.hold.value_or(2));
    for (const std::string& name : o.scenes) {
      const scenes::Scene* scene = scenes::FindScene(name);
      if (!scene) {
        std::cerr << "fjordvue: there is no scene '" << name << "'";
        const auto near = NearSceneNames(name);
        for (std::size_t i = 0; i < near.size(); ++i) std::cerr << (i ? ", " : "; did you mean ") << near[i];
        std::cerr << (near.empty() ? "" : "?") << " (--list-scenes lists them all)\n";
        return 2;
      }
      preview.scenes.push_back(scene);
    }
    entry = [preview](platform::Runtime& rt) { PreviewScenes(rt, preview); };
  }

  platform::Trace trace;
  if (!o.trace_file.empty() && !trace.OpenFile(o.trace_file)) {
    std::cerr << "fjordvue: cannot write the trace to '" << o.trace_file << "'\n";
    return 2;
  }
  if (o.headless) {
    const platform::RuntimeOptions ro{o.command_line, machine.files};
    platform::HeadlessOptions ho;
    ho.screen_width = o.screen_width;
    ho.screen_height = o.screen_height;
    ho.until = o.until;
    ho.snapshots = o.snapshots;
    ho.program_dir = machine.program_folder();
    ho.text = machine.text();
    if (!o.record_dir.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(o.record_dir, ec);
      if (!std::filesystem::is_directory(o.record_dir)) {
        std::cerr << "fjordvue: cannot make the folder '" << o.record_dir << "' for --record\n";
        return 2;
      }
      ho.record_dir = o.record_dir;
      ho.record_fps = static_cast<int>(o.fps.value_or(25));
    }
    if (!o.events_file.empty()) {
      bool ok = false;
      const std::string text = ReadFile(o.events_file, ok);
      if (!ok) {
        std::cerr << "fjordvue: cannot read the events file '" << o.events_file << "'\n";
        return 2;
      }
      auto script = platform::ParseEventScript(text);
      if (!script.error.empty()) {
        std::cerr << "fjordvue: " << o.events_file << ": " << script.error << '\n';
        return 2;
      }
      ho.events = std::move(script.events);
    }
    platform::HeadlessBackend backend(std::move(ho));
    const int status = RunProgram(backend, ro, trace, entry);
    for (const auto& e : backend.capture_errors()) std::cerr << "fjordvue: " << e << '\n';
    return status;
  }

  std::string error;
  auto backend = machine.desktop(o, &error);
  if (!backend) {
    std::cerr << "fjordvue: cannot open the display: " << error << '\n';
    return 1;
  }
  return RunProgram(*backend, platform::RuntimeOptions{o.command_line, machine.files}, trace, entry);
}

}  // namespace fjv
