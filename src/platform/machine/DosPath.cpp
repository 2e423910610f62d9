/*
 * Turns backslashes into slashes and returns the path at once if it exists. Otherwise it rebuilds
 * the path from the left, looking up each missing component in the folder resolved so far. A
 * failed lookup is not reported: the component stays as written.
 */
#include "platform/machine/DosPath.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fjv::platform {
namespace {

namespace fs = std::filesystem;

// Looks at the entry itself, so a symbolic link whose target is gone still counts as existing.
bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// The entry of `dir` whose name equals `name` ignoring case, or "" when there is none.
std::string FindIgnoringCase(const std::string& dir, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Where several names differ only in case, the first one the directory yields wins.
    if (SameIgnoringCase(entry, name)) return entry;
  }
  return {};
}

}  // namespace

std::string ResolveDosPath(const std::string& dos) {
  std::string path = dos;
  for (char& c : path)
    if (c == '\\') c = '/';
  if (path.empty() || Exists(path)) return path;
  // Walk the components, correcting the case of each one that does not exist as written.
  std::string out = path[0] == '/' ? "/" : "";
  std::size_t pos = path[0] == '/' ? 1 : 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    const std::string part = path.substr(pos, next - pos);
    if (!part.empty()) {
      std::string candidate = out + part;
      if (!Exists(candidate)) {
        const std::string real = FindIgnoringCase(out, part);
        if (!real.empty()) candidate = out + real;
      }
      out = candidate;
      // The slash makes `out` ready both as the folder to search and as the prefix of the next
      // part: "Pics\A.BMP" may grow as "pics/", then "pics/a.bmp".
      if (next < path.size()) out += '/';
    }
    pos = next + 1;
  }
  return out;
}

}  // namespace fjv::platform
