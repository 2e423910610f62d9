#pragma once
// The timer control: while enabled with an interval, it ticks once per interval. Its Enabled is
// the control's own, so it answers the same seen as any control; a new timer is not enabled.
#include <functional>
#include <optional>
#include <string>

#include "platform/forms/Control.h"

namespace fjv::platform {

class Timer : public Control {
 public:
  Timer(Form& form, std::string name, std::function<void()> on_tick);
  ~Timer() override;

  void SetEnabled(bool on) override;
  long Interval() const { return interval_; }
  void SetInterval(long ms);

  void Paint(Surface&, const Rect&) override {}

  // For the runtime.
  std::optional<long long> deadline() const { return deadline_; }
  void Fire(long long now);
  void Restart();

 private:
  void Report();
  std::function<void()> on_tick_;
  long interval_ = 0;
  std::optional<long long> deadline_;
};

}  // namespace fjv::platform
