#pragma once
// The input a backend has taken from its machine and not yet handed to the runtime, oldest first.
#include <deque>
#include <optional>

#include "platform/machine/Backend.h"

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

// A machine's backend whose input arrives by pumping the machine's own queue into an
// InputQueue: polling and peeking pump first.
class PumpedBackend : public Backend {
 public:
  std::optional<InputEvent> PollEvent() final {
    Pump();
    return queue_.Pop();
  }
  bool EventPending() final {
    Pump();
    return !queue_.empty();
  }

 protected:
  // Moves what the machine has for the program into `queue_`.
  virtual void Pump() = 0;
  InputQueue queue_;
};

}  // namespace fjv::platform
