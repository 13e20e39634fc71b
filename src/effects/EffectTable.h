#pragma once
#include <span>
#include <string_view>

#include "effects/EffectContext.h"

namespace saver {

// Every transition has this signature: it draws on the context step after step and returns
// when the target shows its last frame.
using EffectFunction = void(CEffectContext& context);

struct EffectEntry {
  int number;
  std::string_view name;
  EffectFunction& run;  // a reference: no row can lack its function
  // The effect draws the whole picture at its position itself (reading the picture layer), so the
  // image item hands it the picture unclipped, even where it reaches past the screen.
  bool shown_whole = false;
};

// Effect numbers below the catalogue: placements without a transition, and the one that an image
// item replaces by a transition drawn at random each time it is shown.
inline constexpr int kEffectOwnSize = 0;
inline constexpr int kEffectTiled = 1;
inline constexpr int kEffectStretched = 2;
inline constexpr int kEffectRandom = 3;

inline constexpr int kFirstEffect = 4;
inline constexpr int kLastEffect = 87;

// The catalogue of transitions, numbers kFirstEffect ... kLastEffect in order.
std::span<const EffectEntry> EffectCatalogue();
// The entry of an effect number, or null for numbers outside the catalogue.
const EffectEntry* FindEffect(int number);

}  // namespace saver
