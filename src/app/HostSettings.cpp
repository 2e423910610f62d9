#include "app/HostSettings.h"

#include <cstddef>
#include <filesystem>

#include "platform/machine/Errors.h"
#include "platform/machine/FileReader.h"
#include "platform/machine/Output.h"
#include "app/XScreenSaverFile.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;

// The settings programs that keep the whole file in memory and write it back on their next
// save, the saver's line or not (xscreensaver-demo is the old name, still a link on Debian).
constexpr const char* kSettingsPrograms[] = {"xscreensaver-settings", "xscreensaver-demo"};

// Far more than any settings file holds.
constexpr std::size_t kMaxSettingsBytes = 16 << 20;

bool ReadText(const fs::path& path, std::string& text) {
  const platform::FileBytes read = platform::PortableFileReader().Read(path.string(), kMaxSettingsBytes);
  if (!read.error.empty()) return false;
  text.assign(read.bytes.begin(), read.bytes.end());
  return true;
}

// Replaces the file at once, never leaving half a file: written beside it, then renamed over
// it, with the old file's permissions (a new file: the user's alone to write).
std::string WriteText(const fs::path& path, const std::string& text) {
  const fs::path temp = path.string() + ".fjordvue-new";
  platform::OutputFile out;
  const bool written = out.Open(temp.string()) && out.Write(text);
  if (!out.Close() || !written) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot write " + temp.string();
  }
  std::error_code ec;
  const fs::file_status old = fs::status(path, ec);
  const fs::perms perms = fs::exists(old) ? old.permissions()
                                          : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                fs::perms::others_read;
  fs::permissions(temp, perms, ec);
  fs::rename(temp, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temp, ignored);
    return "cannot replace " + path.string() + ": " + ec.message();
  }
  return {};
}

HostChange Done(const std::string& what) { return {platform::status::kOk, "fjordvue: " + what + '\n'}; }
HostChange Refuse(const std::string& why) { return {platform::status::kFailed, "fjordvue: " + why + '\n'}; }

HostChange SetXScreenSaver(bool enable, const UserPlace& user) {
  for (const char* program : kSettingsPrograms)
    if (user.runs && user.runs(program))
      return Refuse(std::string(program) +
                    " is running and would write its own copy of ~/.xscreensaver over the change on its next "
                    "save: close it, then run this again");
  if (user.home.empty()) return Refuse("no home folder (HOME is not set) to find ~/.xscreensaver in");
  fs::path path = fs::path(user.home) / ".xscreensaver";
  // A link is followed: the file it names is the one that changes.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    path = fs::canonical(path, ec);
    if (ec) return Refuse("cannot follow the link " + (fs::path(user.home) / ".xscreensaver").string());
  }

  std::string text;
  const bool exists = fs::exists(fs::status(path, ec));
  if (exists && !ReadText(path, text)) return Refuse("cannot read " + path.string());
  std::string defaults;
  if (enable && !ReadText(user.xscreensaver_defaults, defaults)) defaults.clear();

  if (!exists && !enable) {
    return Done(path.string() + " does not exist: XScreenSaver lists only its own programs");
  }
  const xscreensaver::Edit e = enable ? xscreensaver::Enable(text, exists, defaults) : xscreensaver::Disable(text);
  if (!e.error.empty()) return Refuse(e.error + " (" + user.xscreensaver_defaults + ")");
  if (!e.changed) {
    return Done(path.string() + (enable ? " already lists FJORDVUE" : " does not list FJORDVUE"));
  }
  if (const std::string why = WriteText(path, e.text); !why.empty()) return Refuse(why);
  // XScreenSaver reads the file again by itself: it looks at its time whenever it blanks the
  // screen or takes a command, so neither its daemon nor its settings need telling.
  if (enable)
    return Done(std::string("FJORDVUE ") + (exists ? "added to " : "listed in the new ") + path.string() +
                "; choose it in xscreensaver-settings");
  return Done("FJORDVUE taken out of " + path.string());
}

}  // namespace

bool KnownHost(const std::string& host) { return host == "xscreensaver"; }

HostChange SetHost(const std::string& host, bool enable, const UserPlace& user) {
  if (host == "xscreensaver") return SetXScreenSaver(enable, user);
  return Refuse("no settings of '" + host + "' to change");
}

}  // namespace fjv
