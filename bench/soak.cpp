// A long headless run of the show: memory at the start of every cycle, printed as figures.
//   fjv_soak [CYCLES]   (default 1000, about 43 hours of virtual show)
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/Launcher.h"
#include "backends/headless/HeadlessBackend.h"
#include "backends/posix/ProgramFolder.h"

namespace {

// The second figure in statm is the resident set, counted in pages: with 4096-byte pages, 2500 of
// them give 10000 KiB. A file that cannot be read gives 0.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
  constexpr long long kCycle = 155365;
  fjv::platform::HeadlessOptions options;
  // kCycle is a long long, so the product is formed in 64 bits even where the milliseconds would
  // not fit an int. For 1000 cycles the limit is 155367001 ms.
  options.until = 2000 + cycles * kCycle + 1;
  options.program_dir = fjv::platform::posix::ExecutableDirectory();
  fjv::platform::HeadlessBackend backend(options);
  fjv::platform::Trace trace;
  struct Sample {
    std::size_t heap;
    long rss;
  };
  std::vector<Sample> samples;
  samples.reserve(static_cast<std::size_t>(cycles) + 2);  // no allocation of its own during the run
  trace.SetObserver([&](const fjv::platform::TraceEvent& e) {
    if (e.ev == "scene" && e.str("name") == "SceneIn56") samples.push_back({mallinfo2().uordblks, ResidentKiB()});
  });
  const auto start = std::chrono::steady_clock::now();
  const int status = fjv::RunProgram(backend, {"/S"}, trace).status;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Sample 1 is the baseline of the figures below, so fewer than two samples cannot be judged.
  if (status != 0 || samples.size() < 2) {
    std::fprintf(stderr, "soak: the run ended with status %d after %zu cycles\n", status, samples.size());
    return 1;
  }
  std::printf("cycles: %zu, virtual time %.1f h, real time %.1f s\n", samples.size() - 1,
              static_cast<double>(backend.NowMs()) / 3.6e6, seconds);
  for (std::size_t i : {std::size_t{1}, std::size_t{2}, std::size_t{10}, std::size_t{100}, samples.size() - 1})
    if (i < samples.size())
      std::printf("cycle %5zu: heap in use %zu bytes, resident %ld KiB\n", i, samples[i].heap, samples[i].rss);
  std::size_t most = 0;
  long most_rss = 0;
  // Sample 0 is left out: what the first cycle allocates once and keeps is not growth.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    most = std::max(most, samples[i].heap);
    most_rss = std::max(most_rss, samples[i].rss);
  }
  std::printf("growth after cycle 1: heap %+lld bytes, resident %+ld KiB\n",
              static_cast<long long>(most) - static_cast<long long>(samples[1].heap), most_rss - samples[1].rss);
  // The loop includes sample 1, so most is never below it, and equality means that no later sample
  // held more heap. Resident memory is printed but does not decide the exit status.
  return most == samples[1].heap ? 0 : 1;
}
