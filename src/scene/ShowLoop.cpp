/*
 * Runs each enabled show step of the item list in order.
 */
#include "scene/ShowLoop.h"

#include "scene/ShowStep.h"

namespace saver {

void RunShowItems(const CItemList& items, CSceneRuntime& runtime) {
  for (int index = 0; index >= 0 && static_cast<std::size_t>(index) < items.Size(); ++index) {
    if (runtime.StopRequested()) return;
    CSceneItem& item = items.At(static_cast<std::size_t>(index));
    if (item.IsDisabled()) continue;
    // Items that are not show steps, such as loop starts, only advance the index.
    if (auto* step = dynamic_cast<CShowStep*>(&item)) step->Execute(runtime, index);
  }
}

}  // namespace saver
