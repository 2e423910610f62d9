#pragma once
// The two ways out of the program's code other than returning.
#include <stdexcept>
#include <string>

namespace fjv::platform {

// A run-time error of the program: caught only by the entry procedure's handler.
// `number` follows the classic error numbers (6 overflow, 11 division by zero, 53 file not found,
// 481 invalid picture, ...); `cause` says what went wrong, for the log.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& cause) : std::runtime_error(cause), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

namespace err {
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;
constexpr int kFileNotFound = 53;
constexpr int kInvalidPicture = 481;
constexpr int kNotSupported = 438;
constexpr int kInvalidArgument = 5;
}  // namespace err

// Program end: unwinds from any depth straight to the launcher. Deliberately not derived from
// std::exception so that no handler of the program can catch it by accident.
struct ProgramEnd {
  int status = 0;
  std::string reason;  // empty for a normal end; otherwise printed on stderr
};

}  // namespace fjv::platform
