#pragma once
#include "model/PropertyItem.h"
#include "scene/DelayProperty.h"
#include "scene/ShowStep.h"

namespace saver {

// Type 4: waits a fixed or random number of milliseconds.
class CDelayItem final : public CPropertyItem<CDelayProperty>, public CShowStep {
 public:
  CDelayItem() : CPropertyItem(kDelayItem) {}
  // Sleeps the duration in slices (drawing a new random one first when asked to).
  int Execute(CSceneRuntime& runtime, int& running_index) override;
  std::unique_ptr<CSceneItem> Create() const override { return std::make_unique<CDelayItem>(); }
};

}  // namespace saver
