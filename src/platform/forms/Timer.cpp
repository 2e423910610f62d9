/*
 * Keeps the time of the next tick on the runtime's clock. Restart alone decides whether there is
 * one: the timer must be enabled, its interval above zero and its form loaded. It therefore has to
 * run again whenever one of these changes.
 */
#include "platform/forms/Timer.h"

#include "platform/forms/Forms.h"
#include "platform/machine/Errors.h"
#include "platform/runtime/Runtime.h"

namespace fjv::platform {

Timer::Timer(Form& form, std::string name, std::function<void()> on_tick)
    : Control(form, std::move(name), ControlKind::Timer), on_tick_(std::move(on_tick)) {
  Control::SetEnabled(false);
  form.runtime().AddTimer(this);
}

Timer::~Timer() { form().runtime().RemoveTimer(this); }

void Timer::SetEnabled(bool on) {
  if (on == Enabled()) return;
  Control::SetEnabled(on);
  Restart();
  Report();
}

void Timer::SetInterval(long ms) {
  if (ms < 0 || ms > 65535)
    throw RuntimeError(err::kInvalidPropertyValue, name() + ": invalid interval " + std::to_string(ms));
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
  Report();
}

void Timer::Restart() {
  if (Enabled() && interval_ > 0 && form().loaded()) deadline_ = form().runtime().NowMs() + interval_;
  else deadline_.reset();
}

// Needs a deadline to be set. With deadline 1000, interval 100 and now 1250, it ticks once and
// moves to 1300. The deadline moves first, so the handler may change or stop the timer.
void Timer::Fire(long long now) {
  // At most one tick is ever pending: intervals missed while the program was busy are dropped.
  while (*deadline_ <= now) *deadline_ += interval_;
  form().runtime().trace().Emit("tick");
  if (on_tick_) on_tick_();
}

void Timer::Report() {
  form().runtime().trace().Emit("timer", {{"enabled", Enabled()}, {"interval", static_cast<long long>(interval_)}});
}

}  // namespace fjv::platform
