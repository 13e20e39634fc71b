/*
 * Hands out show-time states keyed by record address, making each one from its record on first
 * request.
 */
#include "scene/ShowStates.h"

#include "scene/ImageActionProperty.h"

namespace saver {

ImageActionState::ImageActionState(const CImageActionProperty& action)
    : path(action.path.seed), colour(action.colour.seed) {
  path.Copy(action.path);
  colour.Copy(action.colour);
}

CImageShowState& CShowStates::Image(const CImageItem& item) {
  // try_emplace builds nothing when the address is already present, so later calls return the
  // first state as it stands.
  return images_.try_emplace(&item, item).first->second;
}

ImageActionState& CShowStates::Action(const CImageActionProperty& action) {
  return actions_.try_emplace(&action, action).first->second;
}

}  // namespace saver
