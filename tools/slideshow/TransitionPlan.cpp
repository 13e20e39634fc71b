#include "slideshow/TransitionPlan.h"

#include <algorithm>
#include <array>

#include "effects/EffectTable.h"
#include "effects/TransitionTiming.h"
#include "scene/ImagePlacement.h"

namespace saver::tool {
namespace {

// Left out of the random draw: the 4 x 4 dissolve does not wait at any speed, so it lasts only as
// long as its drawing, and the fade to black ends on black without ever showing the photo.
constexpr std::array kNotDrawn = {5, 65};

}  // namespace

CTransitionPlan::CTransitionPlan(std::int64_t effect, std::int64_t milliseconds, std::uint32_t seed)
    : effect_(effect), milliseconds_(milliseconds), generator_(seed) {}

std::int64_t CTransitionPlan::DrawEffect() {
  // The generator's own numbers, not a standard distribution, whose results differ between
  // libraries: the Linux and the Windows tool make the same saver.
  for (;;) {
    const auto effect = static_cast<int>(kFirstEffect + generator_() % (kLastEffect - kFirstEffect + 1));
    if (std::find(kNotDrawn.begin(), kNotDrawn.end(), effect) == kNotDrawn.end()) return effect;
  }
}

std::optional<std::int64_t> CTransitionPlan::Speed(std::int64_t effect, Size fitted) {
  const auto key = std::make_tuple(effect, fitted.width, fitted.height);
  const auto known = speeds_.find(key);
  if (known != speeds_.end()) return known->second;
  const std::optional<TransitionPace> pace =
      PaceLasting(static_cast<int>(effect), fitted, static_cast<double>(milliseconds_));
  const std::optional<std::int64_t> speed =
      pace ? std::optional<std::int64_t>(kPaceBase - pace->pace) : std::nullopt;
  speeds_.emplace(key, speed);
  return speed;
}

PhotoTransition CTransitionPlan::For(Size photo) {
  const std::int64_t effect = effect_ == kEffectRandom ? DrawEffect() : effect_;
  if (effect < kFirstEffect) return {effect, std::nullopt};
  return {effect, Speed(effect, AspectFit(photo, kTimedScreen))};
}

}  // namespace saver::tool
