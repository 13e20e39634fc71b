#pragma once
#include "base/UserMessages.h"
#include "scene/ImageMeasurer.h"

namespace saver::win {

// What image validation asks of the pictures code, on GDI: a picture's natural size and an
// item's rendered text.
class CGdiImageMeasurer final : public CImageMeasurer {
 public:
  explicit CGdiImageMeasurer(CUserMessages& messages) : CImageMeasurer(messages) {}
  std::optional<Size> RenderText(const CImageItem& item) override;

 protected:
  std::optional<Size> Measure(std::span<const std::uint8_t> bytes, CUserMessages& messages) override;
};

}  // namespace saver::win
