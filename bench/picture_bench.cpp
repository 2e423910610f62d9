// What loading a picture costs: decoding each of the show's five 641 x 481 pictures from
// memory with the program's own decoder, and the whole load from the file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/pictures/Picture.h"
#include "backends/posix/PosixFileReader.h"

namespace {

using namespace fjv;

std::string Path(int n) { return std::string(FJV_ART_DIR) + "/01cs0" + std::to_string(n) + ".bmp"; }

std::vector<unsigned char> Bytes(int n) {
  std::ifstream in(Path(n), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void BM_DecodeOwn(benchmark::State& state) {
  const std::vector<unsigned char> bytes = Bytes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::Picture p = platform::DecodeBitmap(bytes.data(), bytes.size(), "bench");
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_DecodeOwn)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

// Reading the file (one open, the check of what was opened, the bytes) and decoding it.
void BM_LoadFile(benchmark::State& state) {
  const std::string path = Path(static_cast<int>(state.range(0)));
  const platform::PosixFileReader files;
  for (auto _ : state) {
    platform::Picture p = platform::LoadPictureFile(path, files);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_LoadFile)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
