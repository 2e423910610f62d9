/*
 * Turns each event into one line of JSON and offers it in turn to the open file, the observer and
 * the list in memory. Without any of these Emit returns at once, and without a clock the time is
 * 0. A failed write closes the file and keeps the reason, while the other two still get the event.
 */
#include "platform/runtime/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace fjv::platform {

std::string JsonQuote(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, pass through unchanged instead of
    // counting as control characters.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

// The first field of that name wins. The pointer leads into `fields`, so changing that list can
// invalidate it.
const TraceValue* TraceEvent::find(std::string_view key) const {
  for (const auto& [k, v] : fields)
    if (k == key) return &v;
  return nullptr;
}
// A value of another type also gives 0, with no conversion.
long long TraceEvent::num(std::string_view key) const {
  const auto* v = find(key);
  return v && std::holds_alternative<long long>(*v) ? std::get<long long>(*v) : 0;
}
std::string TraceEvent::str(std::string_view key) const {
  const auto* v = find(key);
  return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string();
}
bool TraceEvent::flag(std::string_view key) const {
  const auto* v = find(key);
  return v && std::holds_alternative<bool>(*v) && std::get<bool>(*v);
}

std::string TraceEvent::ToJson() const {
  std::string out = "{\"t\":" + std::to_string(t) + ",\"ev\":" + JsonQuote(ev);
  for (const auto& [k, v] : fields) {
    out += ',';
    out += JsonQuote(k);
    out += ':';
    if (const auto* n = std::get_if<long long>(&v)) out += std::to_string(*n);
    else if (const auto* s = std::get_if<std::string>(&v)) out += JsonQuote(*s);
    else out += std::get<bool>(v) ? "true" : "false";
  }
  return out + "}";
}

bool Trace::OpenFile(const std::string& path) {
  path_ = path;
  // Cleared first, so an older error is not reported as the cause; 0 leaves the cause out of the
  // message.
  errno = 0;
  if (!file_.Open(path)) Failed(errno);
  return file_.is_open();
}

void Trace::Failed(int why) {
  write_error_ = "cannot write the trace to '" + path_ + "'" + (why ? ": " + std::string(std::strerror(why)) : "");
}

void Trace::Emit(std::string ev, std::vector<TraceField> fields) {
  if (!active()) return;
  TraceEvent e{now_ ? now_() : 0, std::move(ev), std::move(fields)};
  if (file_.is_open()) {
    errno = 0;
    // The program may end at any moment, by a signal too: each line goes to disk as it is said.
    if (!file_.Write(e.ToJson() + '\n')) {
      // The cause is taken before Close, which could change errno.
      Failed(errno);
      file_.Close();
    }
  }
  if (observer_) observer_(e);
  // Comes last because the move empties the event.
  if (keep_) events_.push_back(std::move(e));
}

}  // namespace fjv::platform
