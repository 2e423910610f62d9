// The raster copy's rows against a bare memcpy of the same bytes, and presenting to a real
// window of the X11 backend (the X display named by DISPLAY; skipped where there is none): a
// column wipe's step sent as its separate columns, against the one rectangle around them all;
// and a whole 641 x 481 box through memory shared with the server (MIT-SHM) against put-image
// requests. Each presentation waits for the server's answer, so that its work counts too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/machine/Pixels.h"
#include "backends/x11/XConnection.h"
#include "backends/x11/XPresent.h"
#include "backends/x11/XWindow.h"

namespace {

using namespace fjv;

constexpr int kW = 641, kH = 481;

platform::Surface Noise(int w, int h) {
  platform::Surface s(w, h);
  unsigned x = 54321;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) s.row(j)[i] = ((x = x * 1664525u + 1013904223u) >> 8);
  return s;
}

void BM_CopyRows(benchmark::State& state) {
  platform::Surface src = Noise(kW, kH), dst(kW, kH);
  for (auto _ : state) {
    // Changed all over, as a new picture is: the copy has every pixel to bring.
    src.row(0)[0] ^= 1;
    platform::BitBlt(platform::SurfaceDc(dst), 0, 0, kW, kH, platform::SurfaceDc(src), 0, 0, platform::SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
  state.SetLabel("BitBlt 641 x 481");
}
BENCHMARK(BM_CopyRows)->Unit(benchmark::kMicrosecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const std::size_t bytes = std::size_t{kW} * kH * 4;
  std::vector<char> src(bytes, 7), dst(bytes);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long long>(bytes));
  state.SetLabel("memcpy of 641 x 481 x 4 bytes");
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMicrosecond);

// A copy inside one surface, downwards and overlapping: the rows go bottom first.
void BM_CopyRowsOverlapping(benchmark::State& state) {
  platform::Surface s = Noise(kW, kH + 40);
  for (auto _ : state) {
    platform::BitBlt(platform::SurfaceDc(s), 0, 40, kW, kH, platform::SurfaceDc(s), 0, 0, platform::SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetLabel("BitBlt 641 x 481, 40 rows down on itself");
}
BENCHMARK(BM_CopyRowsOverlapping)->Unit(benchmark::kMicrosecond);

// Twenty columns of a column wipe's step, four pixels wide, 32 pixels apart, at a 1024 x 768
// saver window's picture.
std::vector<platform::Rect> Columns() {
  std::vector<platform::Rect> r;
  r.reserve(20);
  for (int i = 0; i < 20; ++i) r.push_back({191 + i * 32, 143, 4, kH});
  return r;
}

void BM_RectListAdd(benchmark::State& state) {
  const auto cols = Columns();
  for (auto _ : state) {
    platform::RectList l;
    for (const auto& c : cols) l.Add(c);
    benchmark::DoNotOptimize(l.rects().data());
  }
  state.SetLabel("20 columns apart");
}
BENCHMARK(BM_RectListAdd);

// How the window's surface and the server share pixels.
enum class Sharing {
  kSurface,  // the surface's pixels in shared memory: the server reads them where they are
  kStaging,  // the surface in ordinary memory, copied into a shared staging segment
  kNone,     // put-image requests, as to a remote server
};

class Window {
 public:
  explicit Window(Sharing sharing = Sharing::kSurface) {
    if (!std::getenv("DISPLAY")) return;
    x = platform::x11::Connection::Open(&error);
    if (!x) return;
    staging.emplace(*x, sharing != Sharing::kNone);
    platform::WindowSpec spec;
    spec.style = platform::WindowStyle::Dialog;
    spec.client = {0, 0, 1024, 768};
    spec.title = "present bench";
    window.emplace(*x, *staging, platform::x11::XWindow::Kind::Dialog, spec, platform::ShowScreen{},
                   platform::Rect{0, 0, 1024, 768});
    // As a form's: stored only where drawn, in the memory the backend gives.
    client = platform::Surface::Blank(1024, 768, platform::kBlack,
                                      sharing == Sharing::kSurface ? staging->SurfaceMemory() : nullptr);
    client.Draw(Noise(kW, kH), {191, 143});
    window->Present(client, std::span(&whole, 1));
    x->Sync();
  }
  ~Window() {
    window.reset();
    staging.reset();
  }
  bool ok() const { return window.has_value(); }
  std::string error = "no X display";
  std::unique_ptr<platform::x11::Connection> x;
  std::optional<platform::x11::Staging> staging;
  std::optional<platform::x11::XWindow> window;
  platform::Surface client;
  platform::Rect whole{0, 0, 1024, 768};
};

void PresentBench(benchmark::State& state, bool apart) {
  Window w;
  if (!w.ok()) {
    state.SkipWithError("no X display");
    return;
  }
  const auto cols = Columns();
  platform::RectList list;
  for (const auto& c : cols) list.Add(c);
  const platform::Rect all = list.Bounds();
  for (auto _ : state) {
    if (apart) w.window->Present(w.client, list.rects());
    else w.window->Present(w.client, std::span(&all, 1));
    w.x->Sync();
  }
  long long px = 0;
  for (const auto& r : apart ? list.rects() : std::span<const platform::Rect>(&all, 1)) px += 1LL * r.w * r.h;
  state.counters["pixels"] = static_cast<double>(px);
  state.SetLabel(std::string(w.staging->shared() ? "MIT-SHM" : "put-image") +
                 (apart ? ", 20 columns as they are" : ", 20 columns as one rectangle"));
}
void BM_PresentColumns(benchmark::State& state) { PresentBench(state, true); }
void BM_PresentUnion(benchmark::State& state) { PresentBench(state, false); }
BENCHMARK(BM_PresentColumns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentUnion)->Unit(benchmark::kMicrosecond);

// The picture's whole box, as a slide's last step or an expose presents it.
void PresentBox(benchmark::State& state, Sharing sharing) {
  Window w(sharing);
  if (!w.ok()) {
    state.SkipWithError(w.error.c_str());
    return;
  }
  const platform::Rect box{191, 143, kW, kH};
  for (auto _ : state) {
    w.window->Present(w.client, std::span(&box, 1));
    w.x->Sync();
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
  const bool in_segment = w.staging->SurfaceMemory() && sharing == Sharing::kSurface;
  state.SetLabel(in_segment            ? "641 x 481 from the surface's own shared memory"
                 : w.staging->shared() ? "641 x 481 copied through a shared staging segment"
                                       : "641 x 481 as put-image requests");
}
void BM_PresentBoxShared(benchmark::State& state) { PresentBox(state, Sharing::kSurface); }
void BM_PresentBoxStaged(benchmark::State& state) { PresentBox(state, Sharing::kStaging); }
void BM_PresentBoxPutImage(benchmark::State& state) { PresentBox(state, Sharing::kNone); }
BENCHMARK(BM_PresentBoxShared)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentBoxStaged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentBoxPutImage)->Unit(benchmark::kMicrosecond);

}  // namespace
