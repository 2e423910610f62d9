#include "app/Run.h"

#include <exception>
#include <iostream>

#include "app/Main.h"

namespace fjv {

int RunProgram(platform::Backend& backend, const platform::RuntimeOptions& options, platform::Trace& trace,
               const Entry& entry) {
  int status = platform::status::kOk;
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
    } catch (const platform::RuntimeError& e) {
      status = platform::status::kFailed;
      reason = std::string("fjordvue: error before the handler: ") + e.what();
    } catch (const std::exception& e) {
      status = platform::status::kInternal;
      reason = std::string("fjordvue: internal error: ") + e.what();
    }
    rt.Shutdown();
    trace.Emit("end", {{"status", status}});
  }
  if (!reason.empty()) std::cerr << reason << '\n';
  return status;
}

}  // namespace fjv
