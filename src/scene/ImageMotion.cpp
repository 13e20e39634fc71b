// The image's screen state besides showing: a move by one step, erasing, the background saved for
// a later hide, and the snapshot files a show reads in place of a picture's bytes.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "effects/MemorySurface.h"
#include "imaging/KeyedDraw.h"
#include "scene/ImageItem.h"
#include "scene/ImageShowState.h"
#include "scene/ImagePlacement.h"
#include "scene/ImageStage.h"
#include "scene/MoveStepGeometry.h"
#include "scene/SnapshotFile.h"
#include "scene/SceneRuntime.h"

namespace saver {
namespace {

constexpr std::string_view kCannotRead = "\nCannot be read data.";

Point CurrentOf(const CPathProperty& path) { return {path.current_x, path.current_y}; }

// NT 4 and older (class 3) and Windows 2000 and XP (class 4) erase through an off-screen
// picture that is then copied to the screen; the Windows 95 family and everything the class
// table does not know fill the screen directly.
bool ErasesThroughBitmap(int operating_system_class) {
  return operating_system_class == 3 || operating_system_class == 4;
}

// The file's own name, which the message about an unreadable snapshot shows.
std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void CImageItem::MoveStep(CImageStage& stage, const CPathProperty& moved, CSceneRuntime& runtime) const {
  if (runtime.StopRequested()) return;
  CImageShowState& state = stage.States().Image(*this);
  CPathProperty& placement = state.placement;
  const MoveStepGeometry step = ComputeMoveStep(CurrentOf(placement), CurrentOf(moved), NaturalSize());
  if (!step.Overlaps()) {
    Erase(stage);
    state.previous_placement.Copy(placement);
    placement.Copy(moved);
    Show(stage, stage.Screen(), runtime.Pacing(), runtime, nullptr);
    return;
  }
  // Old and new place are redrawn together off screen and copied in one piece, so the picture
  // never vanishes from the screen between two steps. The off-screen transition paces itself: it
  // takes no time.
  CDrawingSurface& screen = stage.Screen();
  const Rect& united = step.union_rect;
  const Rect on_screen = united.Offset(step.origin.x, step.origin.y);
  // What lay under the picture when the move began shows through, or the window's background.
  const bool shows_through = (IsText() && opaque == 0) || placement.screen_copy_background != 0;
  CMemorySurface canvas(shows_through ? CropPixels(state.screen_copy, on_screen)
                                      : CPixelBuffer(united.Width(), united.Height()));
  if (!shows_through) canvas.Fill(Layer::Screen, step.old_rect, stage.WindowBackground());
  Show(stage, canvas, canvas, runtime, &step.new_rect);
  for (const Rect& corner : step.uncovered_corners) {
    CPixelBuffer block;
    if (!corner.IsEmpty() && screen.Read(Layer::Screen, corner.Offset(step.origin.x, step.origin.y), block)) {
      canvas.Draw(Layer::Screen, {corner.left, corner.top}, block);
    }
  }
  screen.Draw(Layer::Screen, step.origin, canvas.Pixels(Layer::Screen));
  state.previous_placement.Copy(placement);
  placement.Copy(moved);
}

void CImageItem::Erase(CImageStage& stage) const {
  CImageShowState& state = stage.States().Image(*this);
  const CPathProperty& placement = state.placement;
  const Size screen = stage.Metrics().device;
  const Rect area = placement.effect_number == kEffectOwnSize
                        ? Rect::FromSize(placement.current_x, placement.current_y, natural_width, natural_height)
                        : Rect::FromSize(0, 0, screen.width, screen.height);
  const std::uint32_t colour = stage.WindowBackground();
  if (ErasesThroughBitmap(stage.OperatingSystemClass()) && !area.IsEmpty()) {
    CMemorySurface block(CPixelBuffer(area.Width(), area.Height()));
    block.Fill(Layer::Screen, Rect::FromSize(0, 0, area.Width(), area.Height()), colour);
    stage.Screen().Draw(Layer::Screen, {area.left, area.top}, block.Pixels(Layer::Screen));
  } else {
    stage.Screen().Fill(Layer::Screen, area, colour);
  }
  state.shown = false;
}

void CImageItem::TakeSavedBackground(CImageStage& stage, const Rect& area, const CPathProperty& position) const {
  CImageShowState& state = stage.States().Image(*this);
  state.saved_background = {};
  stage.Screen().Read(Layer::Screen, area, state.saved_background);
  state.saved_position.Copy(position);
}

void CImageItem::DrawSavedBackground(CImageStage& stage) const {
  const CImageShowState& state = stage.States().Image(*this);
  if (!state.saved_background.IsEmpty()) {
    stage.Screen().Draw(Layer::Screen, CurrentOf(state.saved_position), state.saved_background);
  }
}

bool CImageItem::LoadSnapshotFile(CImageStage& stage, const std::string& path) const {
  CImageShowState& state = stage.States().Image(*this);
  state.snapshot.emplace();
  state.snapshot_name.clear();
  auto bytes = ReadSnapshotFile(path);
  if (!bytes) {
    stage.Messages().Show(MessageKind::Plain, std::string(FileNameOf(path)) + std::string(kCannotRead));
    return false;
  }
  *state.snapshot = std::move(*bytes);
  state.snapshot_name = stage.DisplayName(path);
  return true;
}

}  // namespace saver
