#pragma once
// Time and waiting on Windows: milliseconds from the performance counter, and a wait that sleeps
// until a deadline or the first message for the thread, whichever comes first.
#include <optional>

#include "backends/win32/WinApi.h"

namespace fjv::platform::win32 {

class Win32Clock {
 public:
  Win32Clock();
  ~Win32Clock();
  Win32Clock(const Win32Clock&) = delete;
  Win32Clock& operator=(const Win32Clock&) = delete;

  // Milliseconds since the clock was made.
  long long NowMs() const;
  // Returns when a message may be waiting for the thread or `deadline` (on NowMs's clock) has
  // come; without a deadline, only for a message. One call sleeps once: the caller loops.
  void SleepUntilMessage(std::optional<long long> deadline);

 private:
  long long Ticks() const;
  long long frequency_ = 1;
  long long start_ = 0;
  HANDLE timer_ = nullptr;
  bool raised_resolution_ = false;
};

}  // namespace fjv::platform::win32
