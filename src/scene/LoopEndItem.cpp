#include "scene/LoopEndItem.h"

#include "model/ItemList.h"
#include "model/ValidationContext.h"

namespace saver {
namespace {

// Position of the loop start that closes the stretch ending just before `end`, or -1.
std::int32_t MatchingLoopStart(const CItemList& items, std::int32_t end) {
  int depth = 1;
  for (std::int32_t i = end - 1; i >= 0; --i) {
    const std::int32_t type = items.At(static_cast<std::size_t>(i)).TypeId();
    if (type == kLoopEndItem) ++depth;
    if (type == kLoopStartItem && --depth == 0) return i;
  }
  return -1;
}

}  // namespace

bool CLoopEndItem::Validate(const ValidationContext& context) {
  if (IsDisabled()) return true;
  if (Index() < 0 || static_cast<std::size_t>(Index()) >= context.items.Size()) return false;
  const std::int32_t start = MatchingLoopStart(context.items, Index());
  if (start < 0) return false;
  Prop().jump_target = start + 1;
  return CPropertyItem::Validate(context);
}

int CLoopEndItem::Execute(CSceneRuntime&, int& running_index) {
  CRepeatProperty& loop = Prop();
  if (!loop.endless) {
    ++loop.passes;
    // A repeat count of 0 or 1 runs the stretch once; the pass count starts again for the next
    // time an outer loop comes by.
    if (loop.passes >= loop.repeat_count) {
      loop.passes = 0;
      return 0;
    }
  }
  // The scene thread adds 1 after every item, so the next one is the first after the loop start.
  running_index = loop.jump_target - 1;
  return 0;
}

}  // namespace saver
