#pragma once
// The program's 16-bit integer arithmetic, where its limits are observable: overflow raises the
// run-time error instead of wrapping, reals stored into integers round halves to even.
#include <cmath>
#include <cstdint>

#include "platform/machine/Errors.h"

namespace fjv::platform {

// Stores a real into a 16-bit integer: nearest, halves to even; out of range is an overflow.
inline std::int16_t CInt(double v) {
  const double r = std::nearbyint(v);  // the default rounding mode is to nearest, ties to even
  if (!(r >= -32768.0 && r <= 32767.0)) throw RuntimeError(err::kOverflow, "Overflow");
  return static_cast<std::int16_t>(r);
}

// The same into a 32-bit integer.
inline std::int32_t CLng(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw RuntimeError(err::kOverflow, "Overflow");
  return static_cast<std::int32_t>(r);
}

// Integer part, truncated toward zero.
inline double Fix(double v) { return std::trunc(v); }
// Integer part, toward minus infinity.
inline double Int(double v) { return std::floor(v); }

inline std::int16_t Check16(long v) {
  if (v < -32768 || v > 32767) throw RuntimeError(err::kOverflow, "Overflow");
  return static_cast<std::int16_t>(v);
}
inline std::int16_t Mul16(std::int16_t a, std::int16_t b) { return Check16(long{a} * b); }
inline std::int16_t Add16(std::int16_t a, std::int16_t b) { return Check16(long{a} + b); }
inline std::int16_t Sub16(std::int16_t a, std::int16_t b) { return Check16(long{a} - b); }

// Integer division: both operands are first rounded to whole numbers, then the quotient is
// truncated toward zero.
inline std::int32_t IntDiv(double a, double b) {
  const std::int32_t ia = CLng(a), ib = CLng(b);
  if (ib == 0) throw RuntimeError(err::kDivisionByZero, "Division by zero");
  return ia / ib;
}

}  // namespace fjv::platform
