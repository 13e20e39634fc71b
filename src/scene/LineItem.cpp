/*
 * Stores, copies, checks and runs a line item. One field list serves Load, Save and Copy, and a
 * run computes the path and then draws one line on the screen.
 */
#include "scene/LineItem.h"

#include "model/ItemFields.h"
#include "package/ArchiveReader.h"
#include "package/ArchiveWriter.h"
#include "scene/ImageStage.h"
#include "scene/SceneRuntime.h"

namespace saver {

template <typename Visitor>
void CLineItem::Fields(Visitor&& fields) {
  fields.Properties(&CLineItem::colour, &CLineItem::path);
  fields.Dwords(&CLineItem::pen_style, &CLineItem::pen_width);
}

CSceneItem& CLineItem::Copy(const CSceneItem& other) {
  CSceneItem::Copy(other);
  // The reference dynamic_cast throws std::bad_cast unless `other` is a line item.
  Fields(CFieldCopy(*this, dynamic_cast<const CLineItem&>(other)));
  return *this;
}

void CLineItem::Load(CArchiveReader& archive) {
  CSceneItem::Load(archive);
  Fields(CFieldTransfer(archive, *this));
}

void CLineItem::Save(CArchiveWriter& archive) const {
  CSceneItem::Save(archive);
  Fields(CFieldTransfer(archive, *this));
}

bool CLineItem::Validate(const ValidationContext& context) {
  if (IsDisabled()) return true;
  return Name().Validate(context) && colour.Validate(context) && path.Validate(context);
}

int CLineItem::Execute(CSceneRuntime& runtime, int&) {
  CImageStage* stage = runtime.Images();
  // Without an image stage there is no screen, so nothing is drawn, and the step still returns 1.
  if (stage == nullptr) return 1;
  // Both the points, computed for a zero-size object, and the drawn colour come from the runtime's
  // seed sources.
  path.Compute({0, 0}, stage->Metrics(), runtime.SeedSources());
  colour.Draw(runtime.SeedSources());
  stage->Screen().DrawLine(Layer::Screen, {path.start_x, path.start_y}, {path.end_x, path.end_y},
                           {pen_style, pen_width, colour.colour});
  return 1;
}

}  // namespace saver
