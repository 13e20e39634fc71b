#pragma once
#include "model/PropertyItem.h"
#include "scene/ImageActionProperty.h"
#include "scene/ImageStage.h"
#include "scene/SceneRuntime.h"
#include "scene/ShowStep.h"

namespace saver {

// What show, move and hide actions share: the standard trio over their property, and the target.
class CImageActionItem : public CPropertyItem<CImageActionProperty>, public CShowStep {
 public:
  using CPropertyItem::CPropertyItem;
  void SetTarget(CSceneItem& resource) override { Prop().target.Set(resource); }

 protected:
  // What an action acts with: the show's screen and its target image, whose record it only
  // reads. False (the action then does nothing) when the show has no screen or the target is not
  // an image.
  bool FindStageAndImage(CSceneRuntime& runtime, CImageStage*& stage, const CImageItem*& image) const {
    stage = runtime.Images();
    image = Prop().TargetImage();
    return stage != nullptr && image != nullptr;
  }
  // The path and colour this show computes and draws for the action, kept from run to run.
  ImageActionState& Working(CImageStage& stage) const { return stage.States().Action(Prop()); }
};

}  // namespace saver
