#pragma once
// The trace of a run: one JSON object per event, each with the time and the event's name.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/machine/Output.h"

namespace fjv::platform {

using TraceValue = std::variant<long long, std::string, bool>;
using TraceField = std::pair<std::string, TraceValue>;

struct TraceEvent {
  long long t = 0;
  std::string ev;
  std::vector<TraceField> fields;

  const TraceValue* find(std::string_view key) const;
  long long num(std::string_view key) const;    // 0 when absent
  std::string str(std::string_view key) const;  // "" when absent
  bool flag(std::string_view key) const;        // false when absent
  std::string ToJson() const;
};

class Trace {
 public:
  // Writes JSON Lines to `path`; returns false when the file cannot be created, which is then
  // the trace's write error.
  bool OpenFile(const std::string& path);
  // Why the file stopped taking events, or never took any ("" while it takes them). After the first write that
  // fails the trace writes no more to it; the run itself goes on.
  const std::string& write_error() const { return write_error_; }
  // Keeps every event in memory too (tests read them back).
  void KeepInMemory(bool keep) { keep_ = keep; }
  void SetClock(std::function<long long()> now) { now_ = std::move(now); }

  // Called with every event as it happens (a measurement may hook a moment of the run).
  void SetObserver(std::function<void(const TraceEvent&)> observer) { observer_ = std::move(observer); }

  bool active() const { return keep_ || file_.is_open() || observer_; }
  void Emit(std::string ev, std::vector<TraceField> fields = {});
  const std::vector<TraceEvent>& events() const { return events_; }

 private:
  void Failed(int why);

  std::function<long long()> now_;
  std::function<void(const TraceEvent&)> observer_;
  OutputFile file_;
  std::string path_;
  std::string write_error_;
  bool keep_ = false;
  std::vector<TraceEvent> events_;
};

std::string JsonQuote(std::string_view s);

}  // namespace fjv::platform
