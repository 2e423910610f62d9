// What the transitions cost in real time: one raster copy of the whole picture, bare and
// between the boxes as the transitions make it, and a whole slide of 41 frames on the
// headless display (whose clock is virtual, so the figure is the drawing alone).
#include <benchmark/benchmark.h>

#include "platform/machine/Pixels.h"
#include "platform/runtime/Runtime.h"
#include "app/ShowStart.h"
#include "effects/Transitions.h"
#include "saver/ProgramState.h"
#include "backends/headless/HeadlessBackend.h"

namespace {

using namespace fjv;

platform::Surface Noise(int w, int h) {
  platform::Surface s(w, h);
  unsigned x = 12345;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) s.row(j)[i] = (x = x * 1664525u + 1013904223u) >> 8;
  return s;
}

// The saver window shown on the 1024 x 768 headless screen, the display box visible and the
// buffers loaded.
struct Stage {
  platform::HeadlessBackend backend{{}};
  platform::Trace trace;
  platform::Runtime rt{backend, {"/S"}, trace};
  ProgramState st{rt};
  Stage() {
    StartShow(st, BlankStart::kNone);
    st.form1.Picture1.SetVisible(true);
    st.form1.Picture2.SetPicture(platform::Picture(Noise(641, 481)));
    st.form1.Picture3.SetPicture(platform::Picture(Noise(641, 481)));
  }
};

void BM_BitBltSurfaces(benchmark::State& state) {
  platform::Surface src = Noise(641, 481), dst(641, 481);
  for (auto _ : state) {
    // Changed all over, as a new picture is: the copy has every pixel to bring.
    src.row(0)[0] ^= 1;
    platform::BitBlt(platform::SurfaceDc(dst), 0, 0, 641, 481, platform::SurfaceDc(src), 0, 0, platform::SRCCOPY);
    benchmark::DoNotOptimize(dst.row(0));
  }
  state.SetLabel("641 x 481, bare surfaces");
}
BENCHMARK(BM_BitBltSurfaces)->Unit(benchmark::kMicrosecond);

void BM_BitBltOntoPicture1(benchmark::State& state) {
  Stage s;
  auto& f = s.st.form1;
  for (auto _ : state) {
    const auto from = f.Picture2.hDC();
    from.pixels->row(0)[0] ^= 1;  // all of it new, as a picture loaded into the buffer is
    platform::BitBlt(f.Picture1.hDC(), 0, 0, 641, 481, from, 0, 0, platform::SRCCOPY);
  }
  state.SetLabel("641 x 481, Picture2 onto the shown Picture1");
}
BENCHMARK(BM_BitBltOntoPicture1)->Unit(benchmark::kMicrosecond);

void BM_SlideFrame(benchmark::State& state) {
  Stage s;
  for (auto _ : state) SlideFrame(s.st, 4, 1, 1);
  state.SetLabel("41 frames, right edge in over the old picture");
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
