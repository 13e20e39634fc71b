#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <tuple>

#include "imaging/Rect.h"

namespace saver::tool {

// One photo's transition: the effect number, and the speed value that paces it (none for a
// placement or an effect that does not wait).
struct PhotoTransition {
  std::int64_t effect;
  std::optional<std::int64_t> speed;
};

// The screen a slideshow's transitions are timed for.
inline constexpr Size kTimedScreen{1920, 1080};

// Gives every photo the transition asked for, lasting about the asked time when the photo is
// fitted to a 1920 x 1080 screen: the engine's speed value makes a transition's waits longer or
// shorter, and how many it waits depends on the effect and the size it covers, so the speed is
// found by running the effect (see PaceLasting) once per effect and size. With `random` the
// effect is drawn here, from `seed`, rather than at every showing by the engine, because one
// speed value cannot fit every effect the engine might draw.
class CTransitionPlan {
 public:
  CTransitionPlan(std::int64_t effect, std::int64_t milliseconds, std::uint32_t seed);

  PhotoTransition For(Size photo);

 private:
  std::int64_t DrawEffect();
  std::optional<std::int64_t> Speed(std::int64_t effect, Size fitted);

  std::int64_t effect_;
  std::int64_t milliseconds_;
  std::mt19937 generator_;
  std::map<std::tuple<std::int64_t, int, int>, std::optional<std::int64_t>> speeds_;  // by effect and size
};

}  // namespace saver::tool
