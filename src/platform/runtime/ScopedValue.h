#pragma once
// A variable set for the length of a scope: its earlier value comes back however the scope ends,
// by a return or by an exception (the program may end inside a paint handler or a modal box).
#include <type_traits>

namespace fjv::platform {

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& var, std::type_identity_t<T> value) : var_(var), saved_(var) { var_ = value; }
  ~ScopedValue() { var_ = saved_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& var_;
  T saved_;
};

}  // namespace fjv::platform
