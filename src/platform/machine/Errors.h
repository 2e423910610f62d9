#pragma once
// The two ways out of the program's code other than returning, the run-time error numbers and
// the exit statuses. How each way out ends the run is written in Runtime.h.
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
constexpr int kInvalidArgument = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kDivisionByZero = 11;
constexpr int kFileNotFound = 53;
constexpr int kInvalidPropertyValue = 380;
constexpr int kNotSupported = 438;
constexpr int kInvalidPicture = 481;
}  // namespace err

// The program's exit statuses.
namespace status {
constexpr int kOk = 0;             // every normal end, the user's or the host's
constexpr int kFailed = 1;         // the error path, the window system gone or refusing
constexpr int kUsage = 2;          // the launcher did not understand its arguments
constexpr int kStalled = 3;        // headless: nothing left to wait for
constexpr int kInternal = 70;      // a fault of the program itself (an exception not its own)
constexpr int kOutputFailed = 74;  // a run that ended well, but its output could not be written
}  // namespace status

// Program end: unwinds from any depth straight to the launcher. Deliberately not derived from
// std::exception so that no handler of the program can catch it by accident.
struct ProgramEnd {
  int status = status::kOk;
  // Empty for a normal end; otherwise the line printed on stderr, in the program's one style:
  // "fjordvue: " and what happened, in lower case, without a full stop.
  std::string reason;
  // The termination signal by which the host stopped the run, 0 for every other end. The
  // machine's main() ends the process by it once everything is cleaned up (see Runtime.h).
  int signal = 0;
};

}  // namespace fjv::platform
