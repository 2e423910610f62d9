/*
 * Turns script text into a list of timed events. Each line is cut at its comment, split by Words,
 * and read as a time, a kind and the numbers that kind takes; blank lines are passed over. The
 * first line that does not fit ends the parse with an error naming it. When all lines fit, the
 * events are sorted by time.
 */
#include "backends/headless/EventScript.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace fjv::platform {
namespace {

// The words of one line: runs of non-blanks. A number is a sign and digits at the next word's
// start; whatever follows the digits is the next word ("12x" is 12, then "x").
class Words {
 public:
  explicit Words(std::string_view line) : rest_(line) {}

  std::optional<std::string> Word() {
    SkipBlanks();
    std::size_t n = 0;
    while (n < rest_.size() && !Blank(rest_[n])) ++n;
    if (n == 0) return std::nullopt;
    std::string word(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return word;
  }

  // Nothing when there is no number there, or one too large for an int.
  std::optional<int> Number() {
    SkipBlanks();
    const std::size_t sign = !rest_.empty() && (rest_[0] == '+' || rest_[0] == '-') ? 1 : 0;
    std::size_t end = sign;
    while (end < rest_.size() && rest_[end] >= '0' && rest_[end] <= '9') ++end;
    // A sign alone is no number; nothing but the blanks before it has been consumed.
    if (end == sign) return std::nullopt;
    int value = 0;
    // from_chars takes a minus but not a plus.
    const char* first = rest_.data() + (rest_[0] == '+' ? 1 : 0);
    if (std::from_chars(first, rest_.data() + end, value).ec != std::errc()) return std::nullopt;
    rest_.remove_prefix(end);
    return value;
  }

 private:
  static bool Blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  void SkipBlanks() {
    while (!rest_.empty() && Blank(rest_[0])) rest_.remove_prefix(1);
  }

  std::string_view rest_;
};

}  // namespace

ScriptParse ParseEventScript(const std::string& text) {
  ScriptParse out;
  int number = 0;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a newline ends at text.size(), and start then lands past the end, which
    // stops the loop.
    const std::size_t newline = std::min(text.find('\n', start), text.size());
    std::string_view line(text.data() + start, newline - start);
    start = newline + 1;
    // Counted before blank and comment lines are skipped, so errors give the line's place in the
    // whole text.
    ++number;
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    Words in(line);
    std::optional<std::string> word = in.Word();
    if (!word) continue;
    const auto bad = [&](const std::string& why) {
      out.error = "line " + std::to_string(number) + ": " + why;
      return out;
    };
    ScriptEvent e;
    try {
      std::size_t used = 0;
      e.ms = std::stoll(*word, &used);
      // stoll stops at the first non-digit: for "12x" used is 2 and the word is 3 long, so it is
      // refused rather than read as 12.
      if (used != word->size() || e.ms < 0) return bad("bad time '" + *word + "'");
    } catch (const std::exception&) {
      return bad("bad time '" + *word + "'");
    }
    const std::optional<std::string> kind = in.Word();
    if (!kind) return bad("missing event kind");
    int args = 0;
    if (kind == "key") e.kind = ScriptEvent::Kind::Key, args = 1;
    else if (kind == "char") e.kind = ScriptEvent::Kind::Char, args = 1;
    else if (kind == "move") e.kind = ScriptEvent::Kind::Move, args = 2;
    else if (kind == "click") e.kind = ScriptEvent::Kind::Click, args = 2;
    else if (kind == "ok") e.kind = ScriptEvent::Kind::Ok, args = 0;
    else return bad("unknown event kind '" + *kind + "'");
    int* const numbers[] = {&e.a, &e.b};
    for (int i = 0; i < args; ++i) {
      // No blank is needed between numbers: "move 10-5" gives 10 and -5.
      const std::optional<int> n = in.Number();
      if (!n) return bad("missing or bad number after '" + *kind + "'");
      *numbers[i] = *n;
    }
    if (e.kind == ScriptEvent::Kind::Key && (word = in.Word())) {
      std::size_t used = 0;
      try {
        e.b = std::stoi(*word, &used);
      } catch (const std::exception&) {
        // A word is never empty, so 0 cannot match its size and the check below reports the word.
        used = 0;
      }
      if (used != word->size() || e.b < 0 || e.b > 7) return bad("bad modifiers '" + *word + "' (0 to 7)");
    }
    // Also catches digits running into letters: "char 65x" leaves "x" here.
    if ((word = in.Word())) return bad("unexpected '" + *word + "'");
    out.events.push_back(e);
  }
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.ms < y.ms; });
  return out;
}

}  // namespace fjv::platform
