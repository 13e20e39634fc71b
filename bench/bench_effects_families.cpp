// Figures for the dissolves, the fades and the colour morph at 1920 x 1080 on the memory
// surface, each against its goal:
// - the 4 x 4 dissolve (effect 5) costs at most 8 plain full-frame copies;
// - one level of the fade's pixel work takes under a quarter of the 9 ms level time (speed 900);
// - one pass of the colour morph runs at 3 GB/s of pixel data or more.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

#include "base/MessageLog.h"
#include "effects/ColorMorph.h"
#include "effects/Fades.h"
#include "effects/MemorySurface.h"
#include "effects/PiecePool.h"
#include "effects/RasterOp.h"
#include "effects/Transition.h"

namespace {

using namespace saver;

constexpr int kW = 1920, kH = 1080;

volatile std::uint32_t g_sink;  // keeps results the compiler would otherwise drop

CPixelBuffer Pattern(int w, int h, int seed) {
  CPixelBuffer picture(w, h);
  std::uint32_t state = static_cast<std::uint32_t>(seed);
  for (std::size_t i = 0; i < picture.ByteCount(); ++i) {
    state = state * 1103515245u + 12345u;
    picture.Data()[i] = static_cast<std::uint8_t>(state >> 24);
  }
  return picture;
}

// Processor time of the calling thread: the machine is shared, and wall time would count the
// time other programs take.
double ThreadMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Best of `runs` timings of `work`, in milliseconds.
template <typename Work>
double BestMs(int runs, Work work) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const double start = ThreadMs();
    work();
    best = std::min(best, ThreadMs() - start);
  }
  return best;
}

void SmallBlockDissolve() {
  CMemorySurface surface(Pattern(kW, kH, 1), CPixelBuffer(kW, kH), Pattern(kW, kH, 2));
  const Rect whole = Rect::FromSize(0, 0, kW, kH);
  const double copy_ms =
      BestMs(20, [&] {
        surface.Copy(Layer::Screen, whole, Layer::New, {0, 0}, rop::kSrcCopy);
        surface.Pixels(Layer::Screen);  // the surface holds plain copies back until looked at
      });
  const double dissolve_ms = BestMs(20, [&] {
    CMessageLog messages;
    CTransition transition(5, {whole, std::nullopt}, surface, surface, messages);
    Point point{0, 0};
    transition.ImageEffects(point, 1000, 0, 0);
    surface.Pixels(Layer::Screen);
  });
  // The random picks alone, without drawing: what the pool costs.
  const double picks_ms = BestMs(20, [] {
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(kW / 4) * (kH / 4));
    std::iota(cells.begin(), cells.end(), 0u);
    CRandomRange random(1);
    std::uint32_t sum = 0;
    CPiecePool(std::move(cells)).TakeWhile(random, [&](std::uint32_t cell) {
      sum += cell;
      return true;
    });
    g_sink = sum;
  });
  std::printf("dissolve 4 x 4 (effect 5), %d x %d: %.2f ms (picks alone %.2f ms), full-frame copy %.3f ms, "
              "ratio %.1f (goal <= 8)\n",
              kW, kH, dissolve_ms, picks_ms, copy_ms, dissolve_ms / copy_ms);
}

void FadeLevel() {
  const CPixelBuffer picture = Pattern(kW, kH, 3);
  CPixelBuffer frame(kW, kH);
  int level = 0;
  const double level_ms = BestMs(50, [&] { effects::ApplyBrightness(picture, level++ & 0xFF, frame); });
  constexpr double kLevelTimeMs = 9.0;  // T at speed 900
  std::printf("fade level pixel work, %d x %d: %.3f ms, %.1f %% of the %.0f ms level (goal < 25 %%)\n", kW, kH,
              level_ms, 100.0 * level_ms / kLevelTimeMs, kLevelTimeMs);
}

void MorphPass() {
  const CPixelBuffer from = Pattern(kW, kH, 4);
  const CPixelBuffer target = Pattern(kW, kH, 5);
  CPixelBuffer shown(kW, kH);
  int passes = 1;
  const double pass_ms = BestMs(50, [&] {
    effects::MorphAfter(from.Data(), target.Data(), shown.Data(), shown.ByteCount(), passes++ & 0xFF);
  });
  const double gigabytes = static_cast<double>(shown.ByteCount()) / 1e9;
  std::printf("colour morph pass, %d x %d: %.3f ms, %.2f GB/s of pixel data (goal >= 3)\n", kW, kH, pass_ms,
              gigabytes / (pass_ms / 1000.0));
}

}  // namespace

int main() {
  SmallBlockDissolve();
  FadeLevel();
  MorphPass();
}
