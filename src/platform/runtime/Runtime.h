#pragma once
// The forms runtime: the event loop and its two yields, timers, the cursor counter, pictures,
// the message box, the application's facts and the program's end.
//
// How a run ends
// --------------
// The program's code never returns to the launcher. Every way out throws ProgramEnd (Errors.h)
// from wherever the run is: Runtime::End from the program, or a backend from inside one of its
// calls. It unwinds to RunProgram (app/Run.h), which alone catches it, then shuts the runtime
// down, writes the trace's `end` event with the status, prints the reason (if any) on stderr
// and returns the exit status:
//
//   way out                                                       status           stderr
//   the show ended by the user (a key, a mouse jump)              0 kOk            -
//   the setup dialog closed; no switch; a second copy running     0 kOk            -
//   the host stops the saver: SIGTERM, SIGINT, SIGHUP             the signal       -
//   the same by SIGQUIT                                           0 kOk            -
//   the host's window destroyed                                   0 kOk            the reason
//   headless: the --until time reached                            0 kOk            -
//   the error path: Main's handler shows the cursor, prints the
//     error, shows the one message and ends once it is dismissed  1 kFailed        the error
//   the window system gone (the display connection lost, the
//     server gone or our connection closed by it)                 1 kFailed        the reason
//   the window system refuses a request of ours (an X error not
//     about a window just destroyed)                              1 kFailed        the reason
//   a window that cannot be opened, a wait that fails             1 kFailed        the reason
//   a run-time error that reaches no handler (a test's entry)     1 kFailed        the error
//   headless: nothing left to wait for                            3 kStalled       the reason
//   any other exception: a fault of the program                  70 kInternal      the exception
// A termination signal is the run's normal end: ProgramEnd carries it (its `signal`), the
// trace's `end` event names it, and once the runtime is shut down and the streams flushed the
// machine's main() ends the process by that same signal, its default action restored, so that
// the parent (a screen-saver host, a shell) sees it ended by the signal it sent, as the
// convention for a program that catches one asks. SIGQUIT alone ends with status 0: its
// default action would write a core file. Windows has no such signals.
// An X error about a window of ours just destroyed, whose requests were still on their way,
// ends nothing: it is ignored. A termination signal that finds no event queue to go to, or
// that the run has not acted on ten seconds after it came (the program stuck), ends the
// process itself, by that signal (SIGQUIT: status 0): "ended by signal N" on stderr, no trace
// `end`.
// Before any run the launcher ends with 2 (kUsage) for arguments it does not understand, and
// with 1 when there is no display or the host's window cannot be drawn in (there is no such
// window, or it takes input only). A run that ended with 0 or by a signal but whose output
// (trace, snapshot, recorded frame) could not be written ends with 74 (kOutputFailed), each
// failure on stderr.
//
// The cursor: whatever the way out, Runtime::Shutdown raises the cursor counter until the
// cursor shows and the backend's Shutdown shows the machine's cursor and closes every window.
// The message box raises the counter itself before it shows, so the user can reach it. A
// signal while the box is up ends the run like any other (by the signal); the box is a window of
// the program, not another process, and goes with it.
// A signal the program cannot catch (SIGKILL) leaves the cursor to the window system, which
// restores it when the program's connection closes; the instance lock goes with the process.
//
// Every signal, on POSIX machines:
//   SIGTERM, SIGINT, SIGHUP, SIGQUIT   end the run by its normal way out (the table above)
//   SIGPIPE, SIGXFSZ                   ignored: the write they would stop (a trace into a pipe
//                                      nobody reads, a file past the size limit) fails and is
//                                      reported like any output that cannot be written (74)
//   SIGKILL                            ends the process at once (see above)
//   SIGSTOP, SIGTSTP, SIGTTIN, SIGTTOU  stop the process; SIGCONT lets it go on where it was
//   SIGCHLD, SIGWINCH, SIGURG          nothing (a child that reads a picture is waited for by
//                                      its reader; the program keeps no terminal)
//   SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT, the real-time
//     signals: the system's default, which ends the process at once with no trace `end`;
//     no screen-saver host sends them, and the program sets no timer that would
//   SIGXCPU                            the same; only a processor-time limit set on purpose
//                                      sends it
//   SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS: a fault of the program or a
//     debugger's; the system's default (the process ends, a core file where the system keeps
//     them); no host sends them either
// A process that a signal ends at once leaves its windows and the cursor to the window system,
// which frees them when the program's connection closes, and the instance lock to the
// system, which lets it go with the process.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine/Backend.h"
#include "platform/machine/BackgroundRead.h"
#include "platform/machine/Errors.h"
#include "platform/machine/FileReader.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/Rnd.h"
#include "platform/runtime/Trace.h"
#include "platform/runtime/Twips.h"

namespace fjv::platform {

class Form;
class Timer;

// How often the runtime looks for input while a picture is still being read.
constexpr std::chrono::milliseconds kReadInputWatch{5};

struct RuntimeOptions {
  std::string command_line;  // the text the program searches for its switches
};

class Runtime {
 public:
  Runtime(Backend& backend, RuntimeOptions options, Trace& trace);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Backend& backend() { return backend_; }
  Trace& trace() { return trace_; }
  long long NowMs() { return backend_.NowMs(); }

  // The application.
  const std::string& Command() const { return options_.command_line; }
  // The directory of the executable, as the backend knows it.
  std::string AppPath() const { return backend_.ProgramFolder(); }
  // True when another copy runs for the same user and display; the first call takes the lock.
  bool PrevInstance();

  // The screen, in twips.
  double ScreenWidth() const;
  double ScreenHeight() const;
  int TwipsPerPixelX() const { return kTwipsPerPixel; }
  int TwipsPerPixelY() const { return kTwipsPerPixel; }

  // The single yield: handles everything pending, then returns the number of open forms.
  int DoEvents();
  // The yield of every waiting loop: when nothing is pending it first sleeps until the next
  // timer deadline or input, then does what DoEvents does.
  int WaitEvents();
  int OpenForms() const { return static_cast<int>(forms_.size()); }

  // The cursor's display counter; the cursor shows while the count is 0 or more.
  std::int16_t ShowCursor(bool show);
  int CursorCount() const { return cursor_count_; }

  // The picture in the file the program names `path` (the empty picture for ""). Input that
  // arrives while the file is read is handled meanwhile, and may end the run before it is.
  Picture LoadPicture(const std::string& path);
  // Shows the prompt in a message box over the newest window and returns once the user has
  // dismissed it. The cursor shows while the box is up; meanwhile the other windows take no
  // input and their timers wait.
  void MsgBox(const std::string& prompt);
  float Rnd() { return rnd_.Next(); }

  // Ends the program at once, from any depth (see "How a run ends" above).
  [[noreturn]] void End(int status = status::kOk);

  // For forms and timers.
  void FormLoaded(Form* f);
  void FormUnloaded(Form* f);
  void AddTimer(Timer* t);
  void RemoveTimer(Timer* t);
  void PresentAll();
  void Shutdown();

 private:
  FileBytes ReadTakingInput(const std::string& file, ByteSink& sink);
  void Dispatch(const InputEvent& ev);
  void TraceInput(const InputEvent& ev);
  bool TickDue();
  void DeliverTicks();
  std::optional<long long> NextDeadline() const;
  bool Live(const Timer* t) const;

  Backend& backend_;
  RuntimeOptions options_;
  Trace& trace_;
  std::vector<Form*> forms_;  // loaded forms, in loading order
  std::vector<Timer*> timers_;
  Form* modal_ = nullptr;  // the message box while it is up
  int cursor_count_ = 0;
  platform::Rnd rnd_;
  std::optional<bool> prev_instance_;
  BackgroundReader reader_;  // the pictures' reads
};

}  // namespace fjv::platform
