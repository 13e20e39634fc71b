#pragma once
#include <optional>

#include "imaging/Rect.h"

namespace saver {

// How long a transition lasts on the clock of its waits, with no time for drawing: the effect
// runs once on a surface of the target's size that draws nothing, bringing a white picture in
// over black (so that a colour morph takes all of its passes), and the lengths of its paced
// waits, (d - a) / 100 ms each, and of its sleeps are added up. An effect that never waits (the 4 x 4
// dissolve) lasts 0 ms however it is paced. None when a wait would last until the stop (a > d)
// or the effect number names no transition.
std::optional<double> TransitionMilliseconds(int effect, Size target, int pace);

// The pace a (the image item hands a transition 1100 - its speed value) at which the effect
// lasts nearest to `milliseconds` on a target of that size, searched within
// [kSlowestPace, kFastestPace] (the slowest pace when even it does not last long enough), with the
// length it gives. None for a number that names no transition and for an effect that does not
// wait at any pace (the 4 x 4 dissolve lasts as long as its drawing).
inline constexpr int kSlowestPace = 1100 - 100000;  // a speed value of 100000: waits of 1 s
inline constexpr int kFastestPace = 1100 + 1000;    // a speed value of -1000
struct TransitionPace {
  int pace;
  double milliseconds;
};
std::optional<TransitionPace> PaceLasting(int effect, Size target, double milliseconds);

}  // namespace saver
