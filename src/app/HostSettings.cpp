#include "app/HostSettings.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/XScreenSaverFile.h"

namespace fjv {
namespace {

namespace fs = std::filesystem;

// The settings programs that keep the whole file in memory and write it back on their next
// save, the saver's line or not (xscreensaver-demo is the old name, still a link on Debian).
constexpr const char* kSettingsPrograms[] = {"xscreensaver-settings", "xscreensaver-demo"};

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return !in.bad();
}

// Replaces the file at once, never leaving half a file: written beside it, then renamed over
// it, with the old file's permissions (a new file: the user's alone to write).
std::string WriteText(const fs::path& path, const std::string& text) {
  const fs::path temp = path.string() + ".fjordvue-new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temp, ignored);
      return "cannot write " + temp.string();
    }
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

int SetXScreenSaver(bool enable, const UserPlace& user, std::ostream& out, std::ostream& err) {
  const auto refuse = [&err](const std::string& why) {
    err << "fjordvue: " << why << '\n';
    return 1;
  };
  for (const char* program : kSettingsPrograms)
    if (user.runs && user.runs(program))
      return refuse(std::string(program) +
                    " is running and would write its own copy of ~/.xscreensaver over the change on its next "
                    "save: close it, then run this again");
  if (user.home.empty()) return refuse("no home folder (HOME is not set) to find ~/.xscreensaver in");
  fs::path path = fs::path(user.home) / ".xscreensaver";
  // A link is followed: the file it names is the one that changes.
  std::error_code ec;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    path = fs::canonical(path, ec);
    if (ec) return refuse("cannot follow the link " + (fs::path(user.home) / ".xscreensaver").string());
  }

  std::string text;
  const bool exists = fs::exists(fs::status(path, ec));
  if (exists && !ReadText(path, text)) return refuse("cannot read " + path.string());
  std::string defaults;
  if (enable && !ReadText(user.xscreensaver_defaults, defaults)) defaults.clear();

  if (!exists && !enable) {
    out << "fjordvue: " << path.string() << " does not exist: XScreenSaver lists only its own programs\n";
    return 0;
  }
  const xscreensaver::Edit e = enable ? xscreensaver::Enable(text, exists, defaults) : xscreensaver::Disable(text);
  if (!e.error.empty()) return refuse(e.error + " (" + user.xscreensaver_defaults + ")");
  if (!e.changed) {
    out << "fjordvue: " << path.string() << (enable ? " already lists FJORDVUE\n" : " does not list FJORDVUE\n");
    return 0;
  }
  if (const std::string why = WriteText(path, e.text); !why.empty()) return refuse(why);
  // XScreenSaver reads the file again by itself: it looks at its time whenever it blanks the
  // screen or takes a command, so neither its daemon nor its settings need telling.
  if (enable)
    out << "fjordvue: FJORDVUE " << (exists ? "added to " : "listed in the new ") << path.string()
        << "; choose it in xscreensaver-settings\n";
  else out << "fjordvue: FJORDVUE taken out of " << path.string() << '\n';
  return 0;
}

}  // namespace

bool KnownHost(const std::string& host) { return host == "xscreensaver"; }

int SetHost(const std::string& host, bool enable, const UserPlace& user, std::ostream& out, std::ostream& err) {
  if (host == "xscreensaver") return SetXScreenSaver(enable, user, out, err);
  err << "fjordvue: no settings of '" << host << "' to change\n";
  return 1;
}

}  // namespace fjv
