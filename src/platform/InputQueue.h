#pragma once
// The input a backend has taken from its machine and not yet handed to the runtime, oldest first.
#include <deque>
#include <optional>

#include "platform/Backend.h"

namespace fjv::platform {

class InputQueue {
 public:
  void Push(const InputEvent& e) { events_.push_back(e); }
  std::optional<InputEvent> Pop() {
    if (events_.empty()) return std::nullopt;
    const InputEvent e = events_.front();
    events_.pop_front();
    return e;
  }
  bool empty() const { return events_.empty(); }
  void clear() { events_.clear(); }

 private:
  std::deque<InputEvent> events_;
};

}  // namespace fjv::platform
