#include "effects/TransitionTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/UserMessages.h"
#include "effects/DrawingSurface.h"
#include "effects/EffectTable.h"
#include "effects/Pacer.h"
#include "effects/Transition.h"

namespace saver {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr int kDefaultPace = 1100 - 100;         // of the default speed value, 100: waits of 0 ms
constexpr int kTenMillisecondPace = 1100 - 1100;  // PacedWait(a, 1000.0) of 10 ms

// A surface that draws nothing and a pacer whose clock moves by the length of each wait and
// sleep: what an effect waits is all that is measured, and its drawing (and its messages) would
// only cost time.
// Reads give a black screen and a white new picture and picture, so that a colour morph takes
// all of its passes; the effects' steps and waits do not depend on pixels otherwise.
class CWaitClock final : public CDrawingSurface, public CPacer, public CUserMessages {
 public:
  explicit CWaitClock(Size size) : size_(size) {}

  // None once a wait would last until the stop (a > d: the poll count wraps).
  std::optional<double> Milliseconds() const { return endless_ ? std::nullopt : std::optional<double>(milliseconds_); }

  Size LayerSize(Layer) const override { return size_; }
  void Stretch(Layer, const Rect&, Layer, const Rect&) override {}
  void Fill(Layer, const Rect&, std::uint32_t) override {}
  bool Read(Layer source, const Rect& area, CPixelBuffer& out) override {
    out = CPixelBuffer(area.Width(), area.Height());  // black
    if (source != Layer::Screen && source != Layer::Old) std::fill_n(out.Data(), out.ByteCount(), std::uint8_t{0xFF});
    return true;
  }
  void DrawLine(Layer, Point, Point, const LinePen&) override {}
  bool TakeOld(const Rect&) override { return true; }
  void ReleaseOld() override {}
  void Show(MessageKind, std::string_view) override {}

  bool StopRequested() const override { return false; }
  void Sleep(std::uint32_t milliseconds) override {
    milliseconds_ += milliseconds;
    ticks_ += milliseconds;
  }
  void PacedWait(std::int32_t a, double d) override {
    if (a > d) endless_ = true;
    else milliseconds_ += (d - a) / 100.0;
  }
  // Moves by sleeps only, as the fades, which time themselves, expect of a clock nobody waits on.
  std::uint32_t TickCount() const override { return ticks_; }

 protected:
  void BindLayers(const CPixelBuffer&, const CPixelBuffer&) override {}
  void UnbindLayers(bool) override {}
  void CopyClipped(Layer, const ClippedBlock&, Layer, std::uint32_t) override {}
  void DrawClipped(Layer, const ClippedBlock&, const CPixelBuffer&) override {}
  void CopyBlocksWithin(Layer, Point, std::span<const Rect>, Layer, const Rect&, const Rect&) override {}
  void DrawMadeClipped(Layer, const ClippedBlock&, Size, PixelMaker) override {}

 private:
  Size size_;
  double milliseconds_ = 0.0;
  std::uint32_t ticks_ = 0;
  bool endless_ = false;
};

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
  CWaitClock clock(target);
  CTransition transition(effect, {Rect::FromSize(0, 0, target.width, target.height), kBlack}, clock, clock, clock);
  Point origin{0, 0};
  transition.ImageEffects(origin, pace, 0, 0);
  return clock.Milliseconds();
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
