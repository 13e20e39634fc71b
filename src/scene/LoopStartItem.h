#pragma once
#include "model/SceneItem.h"

namespace saver {

// Type 6: marks where a repeated stretch begins; the head only. A mark for the loop end to jump
// behind, not a show step: it does nothing on its own turn.
class CLoopStartItem final : public CSceneItem {
 public:
  CLoopStartItem() : CSceneItem(kLoopStartItem) {}
  bool Validate(const ValidationContext& context) override { return ValidateHead(context); }
  std::unique_ptr<CSceneItem> Create() const override { return std::make_unique<CLoopStartItem>(); }
};

}  // namespace saver
