// The processor time that a hold costs on the headless display, for holds of different length:
// the waits sleep until the timer is due instead of spinning, so the figure must not grow with
// the length of the hold.
#include <benchmark/benchmark.h>

#include "platform/runtime/Runtime.h"
#include "saver/ProgramState.h"
#include "saver/SaverControl.h"
#include "backends/headless/HeadlessBackend.h"

namespace {

void BM_WaitSeconds(benchmark::State& state) {
  fjv::platform::HeadlessBackend backend({});
  fjv::platform::Trace trace;
  fjv::platform::Runtime rt(backend, {"/S"}, trace);
  fjv::ProgramState st(rt);
  st.form1.Show();
  const auto seconds = static_cast<std::int16_t>(state.range(0));
  for (auto _ : state) fjv::WaitSeconds(st, seconds);
  state.SetLabel(std::to_string(seconds) + " s of virtual time a hold");
}
BENCHMARK(BM_WaitSeconds)->Arg(1)->Arg(2)->Arg(30)->Arg(32);

}  // namespace
