/*
 * Binds one effect to its target area of the screen and keeps it there. The constructor cuts the
 * target rectangle to the screen layer once, and every blit, draw and fill then passes that
 * rectangle to the surface as its clip. Coordinates that the effect gives are shifted by the
 * origin. Waits and sleeps go to the pacer, with a stop check on each side of them. COldSnapshot
 * uses its friend access to take the uncut w x h area as the old picture, and it releases that
 * picture on destruction only when taking it succeeded.
 */
#include "effects/EffectContext.h"

#include <utility>

#include "effects/RasterOp.h"

namespace saver {
namespace {

Rect Bounds(Size size) { return Rect::FromSize(0, 0, size.width, size.height); }

}  // namespace

// Example: origin (-10, 5) and size 100 x 50 on a 1920 x 1080 screen span (-10, 5)-(90, 55), which
// the intersection cuts to (0, 5)-(90, 55).
CEffectContext::CEffectContext(CDrawingSurface& surface, CPacer& pacer, CUserMessages& messages, Point origin,
                               Size size, int pace)
    : surface_(surface),
      pacer_(pacer),
      messages_(messages),
      target_(
          Rect::FromSize(origin.x, origin.y, size.width, size.height).Intersect(surface.LayerBounds(Layer::Screen))),
      origin_(origin),
      size_(size),
      pace_(pace) {}

// A stop that came before the wait ends the effect without it; one that comes during it, after.
void CEffectContext::Wait(int a, double d) {
  EndIfStopped();
  pacer_.PacedWait(a, d);
  EndIfStopped();
}

void CEffectContext::Sleep(int milliseconds) {
  EndIfStopped();
  // Negative lengths become 0 before the unsigned conversion, which would otherwise turn -5 into a
  // wait of about 4.29 billion milliseconds.
  pacer_.Sleep(milliseconds > 0 ? static_cast<std::uint32_t>(milliseconds) : 0);
  EndIfStopped();
}

void CEffectContext::EndIfStopped() const {
  if (pacer_.StopRequested()) throw CTransitionStopped();
}

void CEffectContext::Blit(int x, int y, int cx, int cy, Layer source, int sx, int sy) {
  // Only the destination is shifted by the origin; (sx, sy) stays in the source layer's own
  // coordinates.
  surface_.Copy(Layer::Screen, Rect::FromSize(origin_.x + x, origin_.y + y, cx, cy), source, {sx, sy}, rop::kSrcCopy,
                target_);
}

void CEffectContext::BlitInPlace(std::span<const Rect> blocks, Layer source) {
  surface_.CopyBlocks(Layer::Screen, origin_, blocks, source, target_);
}

bool CEffectContext::ReadScreen(CPixelBuffer& out) {
  // Reads the full w x h rectangle at the origin rather than target_, so the buffer's layout
  // matches the effect's own coordinates.
  return surface_.Read(Layer::Screen, Rect::FromSize(origin_.x, origin_.y, size_.width, size_.height), out);
}

// The new layer holds the new picture at its own (0, 0), so no origin shift applies here.
bool CEffectContext::ReadNew(CPixelBuffer& out) { return surface_.Read(Layer::New, Bounds(size_), out); }

bool CEffectContext::ReadPicture(CPixelBuffer& out) {
  return surface_.Read(Layer::Picture, surface_.LayerBounds(Layer::Picture), out);
}

void CEffectContext::DrawPixels(const CPixelBuffer& pixels, int x, int y) {
  surface_.Draw(Layer::Screen, {origin_.x + x, origin_.y + y}, pixels,
                Rect::FromSize(0, 0, pixels.Width(), pixels.Height()), target_);
}

void CEffectContext::DrawMadePixels(Size size, CDrawingSurface::PixelMaker make) {
  surface_.DrawMade(Layer::Screen, origin_, size, std::move(make), target_);
}

void CEffectContext::FillTarget(std::uint32_t colorref) {
  // A target that lies wholly off the screen was cut to an empty rectangle, and then nothing is
  // filled.
  if (!target_.IsEmpty()) surface_.Fill(Layer::Screen, target_, colorref);
}

COldSnapshot::COldSnapshot(CEffectContext& context)
    : surface_(context.surface_),
      taken_(surface_.TakeOld(
          Rect::FromSize(context.origin_.x, context.origin_.y, context.size_.width, context.size_.height))) {}

COldSnapshot::~COldSnapshot() {
  // An empty area makes TakeOld return false, and then nothing is released.
  if (taken_) surface_.ReleaseOld();
}

}  // namespace saver
