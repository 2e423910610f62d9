#include "backends/headless/EventScript.h"

#include <algorithm>
#include <sstream>

namespace fjv::platform {

ScriptParse ParseEventScript(const std::string& text) {
  ScriptParse out;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) continue;
    const auto bad = [&](const std::string& why) {
      out.error = "line " + std::to_string(number) + ": " + why;
      return out;
    };
    ScriptEvent e;
    try {
      std::size_t used = 0;
      e.ms = std::stoll(word, &used);
      if (used != word.size() || e.ms < 0) return bad("bad time '" + word + "'");
    } catch (const std::exception&) {
      return bad("bad time '" + word + "'");
    }
    std::string kind;
    if (!(in >> kind)) return bad("missing event kind");
    int args = 0;
    if (kind == "key") e.kind = ScriptEvent::Kind::Key, args = 1;
    else if (kind == "char") e.kind = ScriptEvent::Kind::Char, args = 1;
    else if (kind == "move") e.kind = ScriptEvent::Kind::Move, args = 2;
    else if (kind == "click") e.kind = ScriptEvent::Kind::Click, args = 2;
    else if (kind == "ok") e.kind = ScriptEvent::Kind::Ok, args = 0;
    else return bad("unknown event kind '" + kind + "'");
    if (args >= 1 && !(in >> e.a)) return bad("missing or bad number after '" + kind + "'");
    if (args >= 2 && !(in >> e.b)) return bad("missing or bad number after '" + kind + "'");
    if (e.kind == ScriptEvent::Kind::Key && in >> word) {
      std::size_t used = 0;
      try {
        e.b = std::stoi(word, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != word.size() || e.b < 0 || e.b > 7) return bad("bad modifiers '" + word + "' (0 to 7)");
    }
    if (in >> word) return bad("unexpected '" + word + "'");
    out.events.push_back(e);
  }
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.ms < y.ms; });
  return out;
}

}  // namespace fjv::platform
