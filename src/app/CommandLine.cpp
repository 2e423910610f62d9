/*
 * Turns the launcher's arguments into options through the handlers of the option table, then
 * rejects combinations that do not belong together. The first bad argument ends the parse, while
 * combinations are checked once everything has been read, so the order of the options does not
 * matter to them. Window ids and scene names are resolved by separate calls, which report failure
 * by an empty optional and an error text.
 */
#include "app/CommandLine.h"

#include <cstdint>
#include <string_view>

#include "platform/machine/WholeNumber.h"
#include "app/OptionTable.h"
#include "scenes/Catalogue.h"

namespace fjv {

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
    // A table entry without an apply handler never matches, so its name is reported as unknown.
    for (const OptionSpec& s : OptionTable())
      if (s.apply && a == s.name) spec = &s;
    if (!spec) {
      r.error = "unknown option '" + a + "'";
      return r;
    }
    std::string value;
    if (spec->value) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return r;
      }
      // Taken whatever it looks like: in "--hold --root" the second word is the value, not an
      // option.
      value = args[++i];
    }
    if (std::string e = spec->apply(r.options, value); !e.empty()) {
      r.error = e;
      return r;
    }
  }
  for (std::size_t i = 0; i < words.size(); ++i) r.options.command_line += (i ? " " : "") + words[i];

  // One error is kept, the first that applies in this order; the options stay filled beside it.
  const LaunchOptions& o = r.options;
  if (!o.headless &&
      (o.screen_given || !o.events_file.empty() || o.until || !o.snapshots.empty() || !o.record_dir.empty()))
    r.error = "--screen, --events, --until, --snapshot and --record need --headless";
  else if (o.fps && o.record_dir.empty()) r.error = "--fps goes with --record";
  else if (o.hold && o.scenes.empty()) r.error = "--hold goes with --scene";
  else if (o.headless && !o.zoom.empty()) r.error = "--zoom is for the desktop display, not --headless";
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
  // More than two characters are required, so a bare "0x" does not count as a prefix. "0x1A"
  // becomes the digits 1A in base 16, which is 26.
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
    // Scenes found before an unknown name stay in the preview, so its list is complete only when
    // the returned text is empty.
    preview.scenes.push_back(scene);
  }
  return {};
}

}  // namespace fjv
