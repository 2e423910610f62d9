#include "app/XScreenSaverFile.h"

#include <optional>
#include <vector>

namespace fjv::xscreensaver {
namespace {

constexpr std::string_view kSpace = " \t";

struct Lines {
  std::vector<std::string> lines;
  bool final_newline = true;
};

Lines Split(std::string_view text) {
  Lines out;
  out.final_newline = text.empty() || text.back() == '\n';
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) {
      out.lines.emplace_back(text.substr(at));
      break;
    }
    out.lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

std::string Join(const Lines& l) {
  std::string out;
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    out += l.lines[i];
    if (i + 1 < l.lines.size() || l.final_newline) out += '\n';
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(kSpace);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(kSpace) - a + 1);
}

bool Continues(std::string_view line) { return !line.empty() && line.back() == '\\'; }

// Where the `programs` resource's value begins on its first line (just past the colon), or
// nullopt when the line does not start it. The system's file writes "*programs:".
std::optional<std::size_t> ProgramsHeader(std::string_view line) {
  std::size_t at = line.find_first_not_of(kSpace);
  if (at == std::string_view::npos) return std::nullopt;
  if (line[at] == '*') ++at;
  constexpr std::string_view kName = "programs";
  if (line.substr(at, kName.size()) != kName) return std::nullopt;
  at = line.find_first_not_of(kSpace, at + kName.size());
  if (at == std::string_view::npos || line[at] != ':') return std::nullopt;
  return at + 1;
}

// The lines of the `programs` resource: its first line and the last one it runs on to.
struct Range {
  std::size_t first = 0, last = 0;
  std::size_t value_at = 0;  // where the value begins on the first line
};

std::optional<Range> FindPrograms(const Lines& l) {
  bool continued = false;
  for (std::size_t i = 0; i < l.lines.size(); ++i) {
    const std::string& line = l.lines[i];
    if (!continued) {
      if (const auto at = ProgramsHeader(line)) {
        Range r{i, i, *at};
        while (r.last + 1 < l.lines.size() && Continues(l.lines[r.last])) ++r.last;
        return r;
      }
    }
    continued = Continues(line);
  }
  return std::nullopt;
}

// A program's line of the list without its "\n\" ending: [-] [GL:] ["Name"] command args.
struct Program {
  bool off = false;                      // "-": listed but not run
  std::string command;                   // the command's first word
  std::size_t dash = std::string::npos;  // where the "-" is in the line
};

Program Parse(std::string_view line) {
  Program p;
  std::size_t at = line.find_first_not_of(kSpace);
  if (at == std::string_view::npos) return p;
  if (line[at] == '-') {
    p.off = true;
    p.dash = at;
    at = line.find_first_not_of(kSpace, at + 1);
  }
  if (at != std::string_view::npos && line.substr(at).starts_with("GL:")) at = line.find_first_not_of(kSpace, at + 3);
  if (at != std::string_view::npos && line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    at = close == std::string_view::npos ? std::string_view::npos : line.find_first_not_of(kSpace, close + 1);
  }
  if (at == std::string_view::npos) return p;
  const std::size_t end = line.find_first_of(" \t\\", at);
  std::string_view word = line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
  if (const std::size_t slash = word.rfind('/'); slash != std::string_view::npos) word = word.substr(slash + 1);
  p.command = std::string(word);
  return p;
}

bool Ours(std::string_view line) { return Parse(line).command == "fjordvue"; }

std::string EntryLine(bool last) { return "\t\t\t\t" + std::string(kEntry) + "\t\t\t    \\n" + (last ? "" : "\\"); }

// Makes `line` (the list's last line so far) run on to the next one, ending its program first.
std::string RunOn(std::string_view line, bool header) {
  std::string s(line.substr(0, line.find_last_not_of(kSpace) + 1));
  if (header && s.find_first_not_of(kSpace, s.find(':') + 1) == std::string::npos) return s + "\t\\";
  if (s.ends_with("\\n")) return s + "\\";
  return s + " \\n\\";
}

// Appends the saver to the list in `r`.
void Append(Lines& l, const Range& r) {
  std::vector<std::string>& v = l.lines;
  if (r.last > r.first && Trim(v[r.last]).empty()) {
    // The list ends on an empty line: the saver's line goes before it, running on to it.
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(r.last), EntryLine(false));
    return;
  }
  v[r.last] = RunOn(v[r.last], r.last == r.first);
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(r.last + 1), EntryLine(true));
}

// The system's list, as the lines of a user's file.
std::optional<std::vector<std::string>> SystemList(std::string_view system_defaults) {
  const Lines sys = Split(system_defaults);
  const auto r = FindPrograms(sys);
  if (!r) return std::nullopt;
  std::vector<std::string> out(sys.lines.begin() + static_cast<std::ptrdiff_t>(r->first),
                               sys.lines.begin() + static_cast<std::ptrdiff_t>(r->last + 1));
  std::string& header = out.front();
  header.erase(0, header.find_first_not_of(kSpace));
  if (header.starts_with('*')) header.erase(0, 1);
  return out;
}

}  // namespace

Edit Enable(std::string_view user_file, bool exists, std::string_view system_defaults) {
  Lines l = Split(exists ? user_file : std::string_view{});
  std::optional<Range> r = FindPrograms(l);
  if (r) {
    for (std::size_t i = r->first + 1; i <= r->last; ++i) {
      if (!Ours(l.lines[i])) continue;
      const Program p = Parse(l.lines[i]);
      if (!p.off) return {Join(l), false, {}};
      l.lines[i][p.dash] = ' ';
      return {Join(l), true, {}};
    }
    if (Ours(std::string_view(l.lines[r->first]).substr(r->value_at))) return {Join(l), false, {}};
    Append(l, *r);
    return {Join(l), true, {}};
  }
  // No list of the user's own: the system's, which XScreenSaver used until now, and the saver.
  const auto list = SystemList(system_defaults);
  if (!list) return {{}, false, "XScreenSaver's defaults hold no list of programs"};
  if (!l.final_newline && !l.lines.empty()) l.final_newline = true;
  if (!exists) {
    l.lines.push_back("# XScreenSaver Preferences File");
    l.lines.push_back("# Made by fjordvue --enable xscreensaver: the system's list of programs and FJORDVUE;");
    l.lines.push_back("# every other setting is the system's default.");
    l.lines.push_back("");
  }
  const std::size_t first = l.lines.size();
  l.lines.insert(l.lines.end(), list->begin(), list->end());
  Append(l, Range{first, l.lines.size() - 1, 0});
  l.final_newline = true;
  return {Join(l), true, {}};
}

Edit Disable(std::string_view user_file) {
  Lines l = Split(user_file);
  const std::optional<Range> r = FindPrograms(l);
  if (!r) return {Join(l), false, {}};
  std::vector<std::string>& v = l.lines;
  bool changed = false;
  std::size_t last = r->last;
  for (std::size_t i = r->last; i > r->first; --i) {
    if (!Ours(v[i])) continue;
    const bool ended_list = i == last;
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
    --last;
    changed = true;
    // The line before it now ends the list: it must not run on into the next resource.
    if (ended_list && Continues(v[last])) {
      std::string& end = v[last];
      end.pop_back();
      end.erase(end.find_last_not_of(kSpace) + 1);
    }
  }
  return {Join(l), changed, {}};
}

}  // namespace fjv::xscreensaver
