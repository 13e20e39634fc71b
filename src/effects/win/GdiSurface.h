#pragma once
// The drawing surface of a transition on Windows: the screen, frame and picture are device
// contexts; the old picture is a memory DC with a bitmap compatible with the screen, made by
// TakeOld. The frame and the picture are either memory DCs handed in or, while a CBoundLayers
// lives, device bitmaps made from its buffers. It only draws: the waits go to the scene thread,
// beside it.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "base/win/ScopedWin.h"
#include "effects/DrawingSurface.h"

namespace saver::win {

class CGdiSurface final : public CDrawingSurface {
 public:
  // `frame` and `picture` may be null (no such layer until one is bound); else they must be
  // memory DCs, whose selected bitmaps give their sizes. The screen may be a window DC, hence its
  // explicit size.
  CGdiSurface(HDC screen, Size screen_size, HDC frame, HDC picture);
  ~CGdiSurface() override { ReleaseOld(); }
  CGdiSurface(const CGdiSurface&) = delete;
  CGdiSurface& operator=(const CGdiSurface&) = delete;

  Size LayerSize(Layer layer) const override;
  void Stretch(Layer target, const Rect& destination, Layer source, const Rect& source_rect) override;
  void Fill(Layer target, const Rect& area, std::uint32_t colorref) override;
  bool Read(Layer source, const Rect& area, CPixelBuffer& out) override;
  void DrawLine(Layer target, Point from, Point to, const LinePen& pen) override;
  bool TakeOld(const Rect& screen_area) override;
  void ReleaseOld() override;

 protected:
  void BindLayers(const CPixelBuffer& frame, const CPixelBuffer& picture) override;
  void UnbindLayers(bool finished) override;
  void CopyClipped(Layer target, const ClippedBlock& block, Layer source, std::uint32_t raster_op) override;
  void DrawClipped(Layer target, const ClippedBlock& block, const CPixelBuffer& pixels) override;

 private:
  // A memory DC holding a bound buffer as a device bitmap compatible with the screen; Get() is
  // null for an empty buffer or when the device refused. Members go in reverse order: the
  // selection is undone before the bitmap and the DC are deleted.
  class CBitmapDC {
   public:
    CBitmapDC(const CPixelBuffer& pixels, HDC screen);
    HDC Get() const { return selection_ ? dc_.Get() : nullptr; }

   private:
    ScopedMemoryDC dc_;
    ScopedBitmap bitmap_;
    std::optional<CScopedSelect> selection_;
  };

  HDC Dc(Layer layer) const;

  HDC screen_, frame_, picture_;
  Size screen_size_, frame_size_, picture_size_;
  // The old picture. Members go in reverse order: the selection is undone first, then the
  // bitmap and the DC are deleted.
  ScopedMemoryDC old_dc_;
  ScopedBitmap old_bitmap_;
  std::optional<CScopedSelect> old_selection_;
  Size old_size_;
  std::vector<std::uint32_t> draw_words_;
  std::optional<CBitmapDC> bound_frame_, bound_picture_;
};

}  // namespace saver::win
