#include "scene/HideImageItem.h"

#include "scene/ImageItem.h"
#include "scene/ImageStage.h"
#include "scene/SceneRuntime.h"

namespace saver {

// An image that is not shown is left alone, so a second hide restores nothing.
int CHideImageItem::Execute(CSceneRuntime& runtime, int&) {
  CImageStage* stage = nullptr;
  const CImageItem* image = nullptr;
  if (!FindStageAndImage(runtime, stage, image)) return 1;
  CImageShowState& shown = stage->States().Image(*image);
  if (!shown.shown) return 1;
  if (shown.placement.save_background == 0) {
    image->Erase(*stage);
    return 1;
  }
  image->DrawSavedBackground(*stage);
  shown.saved_background = {};
  shown.shown = false;
  return 1;
}

}  // namespace saver
