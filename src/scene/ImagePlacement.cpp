/*
 * Works out where and how big an image is placed. The target size comes from fitting to the screen
 * or from explicit sides. A random transition effect is drawn from clock-based seeds. The chosen
 * effect decides whether the picture is clipped to the screen before drawing.
 */
#include "scene/ImagePlacement.h"

#include <algorithm>

#include "base/RandomRange.h"
#include "base/RandomSeed.h"
#include "effects/Transition.h"
#include "scene/ImageItem.h"

namespace saver {

Size AspectFit(Size natural, Size screen) {
  if (natural.width <= 0 || natural.height <= 0 || screen.width <= 0 || screen.height <= 0) return {};
  // Example: 4000x3000 on 1920x1080 gives ratios 2.083 and 2.778, hence 1440x1080; 800x600 gives
  // 0.417 and 0.556, so a small picture is enlarged to the same 1440x1080.
  const double ratio = std::max(static_cast<double>(natural.width) / screen.width,
                                static_cast<double>(natural.height) / screen.height);
  // Each side divided by the larger ratio is at most the screen's side, so the casts are safe.
  return {static_cast<int>(natural.width / ratio), static_cast<int>(natural.height / ratio)};
}

Size TargetSize(const CImageItem& image, Size screen) {
  if (image.IsText()) return {};
  if (image.fit_to_screen != 0) {
    if (image.keep_aspect != 0) return AspectFit({image.natural_width, image.natural_height}, screen);
    // Without keep_aspect the picture is stretched to the whole screen.
    return screen;
  }
  // Either side alone may be set; the other is returned as 0.
  if (image.explicit_width != 0 || image.explicit_height != 0) {
    return {image.explicit_width, image.explicit_height};
  }
  return {};
}

int DrawRandomEffect(const RandomSeedSources& sources) {
  // The tick count's low 16 bits become the seed's high half, and the clock's milliseconds are
  // added.
  const std::uint32_t seed = (sources.tick_count() % 65536) * 65536 + sources.time_milliseconds();
  CRandomRange range(seed);
  range.SetRange(kEffectRandom, kLastEffect + 1);
  // The range's ends, and the end + 1 that its last draw gives, are redrawn.
  int effect = range.Next();
  while (effect <= kEffectRandom || effect >= kLastEffect + 1) effect = range.Next();
  return effect;
}

void ApplyEffectChoice(CPathProperty& placement, const RandomSeedSources& sources) {
  // Only the random marker is replaced, and the draw is written into the placement so later uses
  // of it keep the same effect.
  if (placement.effect_number == kEffectRandom) placement.effect_number = DrawRandomEffect(sources);
}

bool TransitionClipsToScreen(int effect) {
  const EffectEntry* entry = FindEffect(effect);
  // Effects numbered up to kEffectStretched, and listed effects marked shown_whole, keep the whole
  // picture; any other number clips, including one missing from the table.
  return effect > kEffectStretched && !(entry != nullptr && entry->shown_whole);
}

Rect PlacementRect(Size size, int effect, Point position, Size screen, Point& offsets) {
  // The offsets stay zero unless the transition's clipping sets them.
  offsets = {};
  const Rect whole = Rect::FromSize(0, 0, size.width, size.height);
  if (!TransitionClipsToScreen(effect)) return whole;
  return CTransition::ClipToScreen(whole, position, screen, offsets);
}

}  // namespace saver
