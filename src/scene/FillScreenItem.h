#pragma once
#include "model/ColorProperty.h"
#include "model/PropertyItem.h"
#include "scene/ShowStep.h"

namespace saver {

// Type 5: fills the saver window with a colour.
class CFillScreenItem final : public CPropertyItem<CColorProperty>, public CShowStep {
 public:
  CFillScreenItem() : CPropertyItem(kFillScreenItem) {}
  // Draws the colour (a random one when asked to) and fills the window with it.
  int Execute(CSceneRuntime& runtime, int& running_index) override;
  std::unique_ptr<CSceneItem> Create() const override { return std::make_unique<CFillScreenItem>(); }
};

}  // namespace saver
