#include "effects/TransitionTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "effects/EffectTable.h"
#include "effects/MemorySurface.h"
#include "effects/Transition.h"

namespace saver {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr int kDefaultPace = 1100 - 100;         // of the default speed value, 100: waits of 0 ms
constexpr int kTenMillisecondPace = 1100 - 1100;  // PacedWait(a, 1000.0) of 10 ms

CPixelBuffer White(Size size) {
  CPixelBuffer buffer(size.width, size.height);
  std::fill_n(buffer.Data(), buffer.ByteCount(), std::uint8_t{0xFF});
  return buffer;
}

// One probe of the search: the length at a pace, or none for a pace whose waits never end.
struct Probe {
  int pace;
  std::optional<double> milliseconds;
  bool LastsAtLeast(double wanted) const { return milliseconds && *milliseconds >= wanted; }
};

Probe Measure(int effect, Size target, int pace) { return {pace, TransitionMilliseconds(effect, target, pace)}; }

// The next pace to try strictly between two probes: where the line through both reaches the
// wanted length when both have one and `interpolate` is set (the length is close to a line in
// the pace for every paced effect), else the middle, so that a length in steps (the fades)
// still halves the interval.
int NextPace(const Probe& slow, const Probe& fast, double wanted, bool interpolate) {
  int pace = slow.pace + (fast.pace - slow.pace) / 2;
  if (interpolate && slow.milliseconds && fast.milliseconds && *slow.milliseconds > *fast.milliseconds) {
    const double share = (*slow.milliseconds - wanted) / (*slow.milliseconds - *fast.milliseconds);
    pace = slow.pace + static_cast<int>(std::lround(share * (fast.pace - slow.pace)));
  }
  if (pace <= slow.pace) pace = slow.pace + 1;
  if (pace >= fast.pace) pace = fast.pace - 1;
  return pace;
}

}  // namespace

std::optional<double> TransitionMilliseconds(int effect, Size target, int pace) {
  if (FindEffect(effect) == nullptr || target.width <= 0 || target.height <= 0) return std::nullopt;
  // A new buffer is black.
  CMemorySurface surface(CPixelBuffer(target.width, target.height), CPixelBuffer(target.width, target.height),
                         White(target));
  CTransition transition(effect, {Rect::FromSize(0, 0, target.width, target.height), kBlack}, surface, surface);
  Point origin{0, 0};
  transition.ImageEffects(origin, pace, 0, 0);
  double milliseconds = surface.TickCount();
  for (const CMemorySurface::WaitCall& wait : surface.Waits()) {
    if (wait.a > wait.d) return std::nullopt;
    milliseconds += (wait.d - wait.a) / 100.0;
  }
  return milliseconds;
}

std::optional<TransitionPace> PaceLasting(int effect, Size target, double milliseconds) {
  // Slower paces (smaller a) last longer; from some fast pace on, waits never end. The search
  // keeps `slow` lasting at least the wanted length and `fast` not. It starts from the pace of
  // the default speed value, at which every effect ends and most are too short, and the pace of
  // waits of 10 ms; only an effect too short even then needs the slowest pace.
  Probe fast = Measure(effect, target, kDefaultPace);
  if (!fast.milliseconds) return std::nullopt;
  Probe slow = Measure(effect, target, kTenMillisecondPace);
  if (!slow.LastsAtLeast(milliseconds)) {
    fast = slow;
    slow = Measure(effect, target, kSlowestPace);
    if (!slow.milliseconds || *slow.milliseconds <= 0.0) return std::nullopt;
    if (!slow.LastsAtLeast(milliseconds)) return TransitionPace{slow.pace, *slow.milliseconds};
  } else if (fast.LastsAtLeast(milliseconds)) {
    slow = fast;
    fast = Measure(effect, target, kFastestPace);
    if (fast.LastsAtLeast(milliseconds)) return TransitionPace{fast.pace, *fast.milliseconds};
  }
  // Interpolated probes, but the middle after one that did not halve the interval.
  bool interpolate = true;
  while (fast.pace - slow.pace > 1) {
    const int width = fast.pace - slow.pace;
    const Probe probe = Measure(effect, target, NextPace(slow, fast, milliseconds, interpolate));
    (probe.LastsAtLeast(milliseconds) ? slow : fast) = probe;
    interpolate = fast.pace - slow.pace <= width / 2;
  }
  // `slow` lasts at least the wanted length, `fast` (one step faster) less, if it ends at all.
  if (fast.milliseconds && milliseconds - *fast.milliseconds < *slow.milliseconds - milliseconds) {
    return TransitionPace{fast.pace, *fast.milliseconds};
  }
  return TransitionPace{slow.pace, *slow.milliseconds};
}

}  // namespace saver
