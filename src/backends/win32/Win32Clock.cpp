#include "backends/win32/Win32Clock.h"

#include <mmsystem.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace fjv::platform::win32 {

Win32Clock::Win32Clock() {
  LARGE_INTEGER f, now;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&now);
  frequency_ = f.QuadPart > 0 ? f.QuadPart : 1;
  start_ = now.QuadPart;
  // The show's steps are a millisecond apart. A high-resolution timer wakes on time by itself;
  // where the system has none, the ordinary one needs the system's timer at 1 ms.
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!timer_) {
    timer_ = CreateWaitableTimerW(nullptr, FALSE, nullptr);
    raised_resolution_ = timeBeginPeriod(1) == TIMERR_NOERROR;
  }
}

Win32Clock::~Win32Clock() {
  if (timer_) CloseHandle(timer_);
  if (raised_resolution_) timeEndPeriod(1);
}

long long Win32Clock::Ticks() const {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart - start_;
}

long long Win32Clock::NowMs() const {
  const long long t = Ticks();
  return t / frequency_ * 1000 + t % frequency_ * 1000 / frequency_;
}

void Win32Clock::SleepUntilMessage(std::optional<long long> deadline) {
  DWORD count = 0;
  if (deadline) {
    // The first tick at which NowMs reads the deadline.
    const long long due = *deadline / 1000 * frequency_ + (*deadline % 1000 * frequency_ + 999) / 1000;
    const long long left = due - Ticks();
    if (left <= 0) return;
    // The timer counts in 100 ns units; a negative time is relative to now. Rounded up, so that
    // the wake is never early.
    LARGE_INTEGER when;
    when.QuadPart = -((left / frequency_) * 10'000'000 +
                      (left % frequency_ * 10'000'000 + frequency_ - 1) / frequency_);
    if (timer_ && SetWaitableTimer(timer_, &when, 0, nullptr, nullptr, FALSE)) {
      count = 1;
    } else {
      // No timer: the wait's own timeout, a little late rather than early.
      const long long ms = (left * 1000 + frequency_ - 1) / frequency_ + 1;
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(ms), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      return;
    }
  }
  MsgWaitForMultipleObjectsEx(count, count ? &timer_ : nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (count) CancelWaitableTimer(timer_);
}

}  // namespace fjv::platform::win32
