/*
 * Runs a show-image action. It computes the working path for the size the picture is drawn at, and
 * copies that path and the drawn colour into the image's show state. It saves the background when
 * needed, then shows the image at once or types a text out through TypeStep.
 */
#include "scene/ShowImageItem.h"

#include "scene/ImageItem.h"
#include "scene/ImagePlacement.h"
#include "scene/ImageStage.h"
#include "scene/SceneRuntime.h"
#include "scene/Typewriter.h"

namespace saver {
namespace {

// The size the path is computed for. A picture fitted with its proportions is centred, and the
// action's working path keeps the centring for the rest of the show.
Size ShownSize(const CImageItem& image, CPathProperty& path, Size screen) {
  if (image.IsText()) return image.NaturalSize();
  const Size target = TargetSize(image, screen);
  if (image.fit_to_screen != 0 && image.keep_aspect != 0) {
    path.modes[0] = kModeCentre;
    path.modes[1] = kModeCentre;
  }
  // A 0 x 0 target means the natural size, so the path is computed for NaturalSize() instead.
  return target.width != 0 || target.height != 0 ? target : image.NaturalSize();
}

}  // namespace

int CShowImageItem::Execute(CSceneRuntime& runtime, int&) {
  CImageStage* stage = nullptr;
  const CImageItem* image = nullptr;
  if (!FindStageAndImage(runtime, stage, image)) return 1;
  ImageActionState& working = Working(*stage);
  CPathProperty& path = working.path;
  CColorProperty& colour = working.colour;
  CImageShowState& shown = stage->States().Image(*image);

  const Size size = ShownSize(*image, path, stage->Metrics().device);
  path.Compute(size, stage->Metrics(), runtime.SeedSources());
  colour.Draw(runtime.SeedSources());
  shown.placement.Copy(path);
  shown.background.Copy(colour);

  const bool typewriter = image->IsText() && path.typewriter != 0;
  // A typed text without background also saves what it covers, which typing steps can draw back
  // before keying the next prefix.
  if (shown.placement.save_background != 0 || (typewriter && image->opaque == 0)) {
    image->TakeSavedBackground(*stage, Rect::FromSize(path.start_x, path.start_y, size.width, size.height), path);
  }
  if (typewriter) {
    RunTypewriter(runtime, path.typewriter_delay,
                  [&](std::size_t& index) { return image->TypeStep(*stage, runtime, index); });
  } else {
    // The result is ignored, since a failed show has already told the user.
    image->Show(*stage, stage->Screen(), runtime.Pacing(), runtime, nullptr);
  }
  return 1;
}

}  // namespace saver
