#pragma once
// Real division as the transitions do it: a zero divisor is the run-time error, not an infinity.
#include "platform/machine/Errors.h"

namespace fjv::effects {

inline double Quotient(double a, double b) {
  if (b == 0) throw platform::RuntimeError(platform::err::kDivisionByZero, "Division by zero");
  return a / b;
}

}  // namespace fjv::effects
