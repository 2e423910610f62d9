/*
 * Runs Main, or the entry given in its place, inside a Runtime and turns the exceptions that end
 * it into a status and a signal. They are caught while the Runtime still lives, so Shutdown comes
 * before the trace's "end" event.
 */
#include "app/Run.h"

#include <exception>

#include "platform/machine/Output.h"
#include "app/Main.h"

namespace fjv {

RunOutcome RunProgram(platform::Backend& backend, const platform::RuntimeOptions& options, platform::Trace& trace,
                      const Entry& entry) {
  int status = platform::status::kOk;
  int signal = 0;
  std::string reason;
  {
    platform::Runtime rt(backend, options, trace);
    trace.Emit("start", {{"cmdline", options.command_line}});
    try {
      if (entry) entry(rt);
      else Main(rt);
    } catch (const platform::ProgramEnd& end) {
      status = end.status;
      reason = end.reason;
      signal = end.signal;
    } catch (const platform::RuntimeError& e) {
      // Main handles this error around the setup and the show, so it arrives here from outside
      // that try block or from an `entry`.
      status = platform::status::kFailed;
      reason = std::string("fjordvue: error before the handler: ") + e.what();
    } catch (const std::exception& e) {
      status = platform::status::kInternal;
      reason = std::string("fjordvue: internal error: ") + e.what();
    }
    rt.Shutdown();
    std::vector<platform::TraceField> fields{{"status", status}};
    if (signal != 0) fields.emplace_back("signal", signal);
    trace.Emit("end", std::move(fields));
  }
  if (!reason.empty()) platform::WriteErr(reason + '\n');
  return {status, signal};
}

}  // namespace fjv
