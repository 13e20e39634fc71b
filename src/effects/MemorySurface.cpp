/*
 * Keeps each layer as an in-memory pixel buffer and holds drawing back. Plain copies between
 * different layers collect in spans_ while they share a target, a source and a shift, and
 * otherwise in pending_ runs. A picture made on request waits in made_. DrawPending draws whatever
 * is held, and every read, fill, stretch, line, snapshot, rebinding and non-copy raster op calls
 * it before it touches pixels. Held copies therefore land before anything that reads or overwrites
 * them. DropMadeUnder discards a waiting made picture that a later write covers completely, so
 * that picture is never made. Copies, waits and frames can be recorded for inspection.
 */
#include "effects/MemorySurface.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "effects/BlockClip.h"
#include "effects/PixelLine.h"
#include "effects/RasterOp.h"

namespace saver {
namespace {

Rect Bounds(const CPixelBuffer& buffer) { return Rect::FromSize(0, 0, buffer.Width(), buffer.Height()); }

// Applies the raster op byte by byte; any op not listed here is treated as a plain copy.
void CombineRow(std::uint8_t* to, const std::uint8_t* from, std::size_t bytes, std::uint32_t raster_op) {
  switch (raster_op) {
    case rop::kSrcPaint:
      for (std::size_t i = 0; i < bytes; ++i) to[i] |= from[i];
      break;
    case rop::kSrcAnd:
      for (std::size_t i = 0; i < bytes; ++i) to[i] &= from[i];
      break;
    case rop::kSrcInvert:
      for (std::size_t i = 0; i < bytes; ++i) to[i] ^= from[i];
      break;
    default:  // kSrcCopy; memmove because a layer may be copied onto itself
      std::memmove(to, from, bytes);
  }
}

// Copies an already clipped block between two buffers (or within one, rows in a safe order).
void CopyBlock(CPixelBuffer& to, const Rect& destination, const CPixelBuffer& from, Point origin,
               std::uint32_t raster_op) {
  const std::size_t bytes = static_cast<std::size_t>(destination.Width()) * 3;
  // When the same buffer is copied downwards, rows go bottom first. Copying rows 0-9 onto rows
  // 2-11 top first would overwrite row 2 before it was read as a source. Within a row, memmove
  // handles the overlap.
  const bool upwards = &to == &from && destination.top > origin.y;
  for (int i = 0; i < destination.Height(); ++i) {
    const int row = upwards ? destination.Height() - 1 - i : i;
    CombineRow(to.Row(destination.top + row) + destination.left * 3,
               from.Row(origin.y + row) + origin.x * 3, bytes, raster_op);
  }
}

}  // namespace

CPixelBuffer CropPixels(const CPixelBuffer& from, const Rect& area) {
  // The output always has the area's size, with negative sizes clamped to 0. Parts of the area
  // that lie outside `from` are not copied.
  CPixelBuffer out(std::max(area.Width(), 0), std::max(area.Height(), 0));
  if (auto block = ClipBlock(Bounds(out), {area.left, area.top}, Bounds(out), Bounds(from))) {
    CopyBlock(out, block->destination, from, block->source, rop::kSrcCopy);
  }
  return out;
}

CMemorySurface::CMemorySurface(CPixelBuffer screen, CPixelBuffer frame, CPixelBuffer picture)
    : screen_(std::move(screen)), frame_(std::move(frame)), picture_(std::move(picture)) {}

void CMemorySurface::BindLayers(const CPixelBuffer& frame, const CPixelBuffer& picture) {
  // Held copies may still read the frame or the picture, so they are drawn before those layers are
  // replaced.
  DrawPending();
  frame_ = frame;
  picture_ = picture;
}

void CMemorySurface::UnbindLayers(bool) {
  DrawPending();
  frame_ = {};
  picture_ = {};
  old_ = {};
}

const CPixelBuffer& CMemorySurface::Pixels(Layer layer) const {
  DrawPending();
  return Buffer(layer);
}

CPixelBuffer& CMemorySurface::MutablePixels(Layer layer) {
  DrawPending();
  return Buffer(layer);
}

void CMemorySurface::DrawPending() const {
  // The cast lets the const Pixels and Buffer paths draw held work, which changes the buffers but
  // not what a reader sees.
  auto& self = const_cast<CMemorySurface&>(*this);
  if (made_) {
    // At most one of made_, spans_ and pending_ holds anything at a time: each is filled only
    // after the other two have been drawn. The order here is therefore arbitrary.
    const MadePicture made = std::move(*made_);
    made_.reset();
    CopyBlock(self.Buffer(made.target), made.block.destination, made.make(), made.block.source, rop::kSrcCopy);
  }
  if (!spans_.Empty()) spans_.DrawAll(self.Buffer(spans_.Target()), Buffer(spans_.Source()));
  if (pending_.Empty()) return;
  // Runs may read from different layers, so each source is looked up per run.
  pending_.DrawAll(self.Buffer(pending_.Target()), [&](Layer layer) -> const CPixelBuffer& { return Buffer(layer); });
}

CPixelBuffer& CMemorySurface::Buffer(Layer layer) {
  return const_cast<CPixelBuffer&>(std::as_const(*this).Buffer(layer));
}

// Layer::Picture breaks out of the switch, and so does any value that is not listed; both return
// picture_.
const CPixelBuffer& CMemorySurface::Buffer(Layer layer) const {
  switch (layer) {
    case Layer::Screen: return screen_;
    case Layer::New: return frame_;
    case Layer::Old: return old_;
    case Layer::Picture: break;
  }
  return picture_;
}

Size CMemorySurface::LayerSize(Layer layer) const {
  const CPixelBuffer& buffer = Buffer(layer);
  return {buffer.Width(), buffer.Height()};
}

void CMemorySurface::CopyClipped(Layer target, const ClippedBlock& block, Layer source, std::uint32_t raster_op) {
  CPixelBuffer& to = Buffer(target);
  const CPixelBuffer& from = Buffer(source);
  // Copies are recorded before any holding back, so the log keeps the order of the calls.
  if (record_copies_) copies_.push_back({target, block.destination, source, block.source});
  // Only plain copies between different layers are held. Other raster ops read the destination,
  // and a copy within one layer reads pixels that held copies could change, so both draw at once
  // after a flush.
  if (raster_op == rop::kSrcCopy && target != source) {
    const Rect& d = block.destination;
    // A made picture that this copy covers completely is dropped. One that is only partly covered
    // is drawn first, so the copy lands on top of it.
    DropMadeUnder(target, d);
    if (made_) DrawPending();
    // Example: destination (100, 20) with source (40, 20) gives shift (-60, 0).
    const Point shift{block.source.x - d.left, block.source.y - d.top};
    if (pending_.Empty() && spans_.Takes(target, source, shift)) {
      spans_.Add(target, source, shift, d, to);
      return;
    }
    if (!spans_.Empty()) DrawPending();
    // Runs are drawn when the target changes or when kMostRunsHeld is reached, which bounds what
    // is held.
    if (!pending_.Empty() && (pending_.Target() != target || pending_.RunsHeld() >= kMostRunsHeld)) DrawPending();
    pending_.Add({target, source, d.left, d.Width(), d.top, d.bottom, block.source.x, block.source.y, 1});
    return;
  }
  DrawPending();
  CopyBlock(to, block.destination, from, block.source, raster_op);
}

// Every block has the same shift, so what a block may write is known once for all of them.
// While the spans hold the copies, each block goes to them straight (and they go on taking
// the rest); otherwise one by one as single copies.
void CMemorySurface::CopyBlocksWithin(Layer target, Point offset, std::span<const Rect> blocks, Layer source,
                                      const Rect& bounds, const Rect& readable) {
  // Example: offset (10, 10) moves a readable area of (0, 0)-(50, 50) to (10, 10)-(60, 60), which
  // is then cut to the bounds.
  const Rect writable = bounds.Intersect(readable.Offset(offset.x, offset.y));
  const Point shift{-offset.x, -offset.y};
  // Decided once for all blocks. Recording or a waiting made picture forces the block-by-block
  // path, which records copies and draws the made picture first.
  const bool held =
      !record_copies_ && !made_ && target != source && pending_.Empty() && spans_.Takes(target, source, shift);
  const CPixelBuffer& to = Buffer(target);
  for (const Rect& block : blocks) {
    const Rect cut = block.Offset(offset.x, offset.y).Intersect(writable);
    if (cut.IsEmpty()) continue;
    if (held) {
      spans_.Add(target, source, shift, cut, to);
    } else {
      // Each source point is the block's top-left corner minus the offset.
      CopyClipped(target, {cut, {cut.left + shift.x, cut.top + shift.y}}, source, rop::kSrcCopy);
    }
  }
}

void CMemorySurface::Stretch(Layer target, const Rect& destination, Layer source, const Rect& source_rect) {
  DrawPending();
  CPixelBuffer& to = Buffer(target);
  const CPixelBuffer& from = Buffer(source);
  if (destination.IsEmpty() || source_rect.IsEmpty()) return;
  const Rect visible = destination.Intersect(Bounds(to));
  const std::int64_t dw = destination.Width(), dh = destination.Height();
  const std::int64_t sw = source_rect.Width(), sh = source_rect.Height();
  for (int y = visible.top; y < visible.bottom; ++y) {
    // Nearest source pixel to the centre of each destination pixel.
    const int sy = source_rect.top + static_cast<int>((std::int64_t{y - destination.top} * 2 + 1) * sh / (2 * dh));
    // A destination row whose source row lies outside the source buffer keeps its old pixels.
    if (sy < 0 || sy >= from.Height()) continue;
    for (int x = visible.left; x < visible.right; ++x) {
      const int sx = source_rect.left + static_cast<int>((std::int64_t{x - destination.left} * 2 + 1) * sw / (2 * dw));
      if (sx >= 0 && sx < from.Width()) to.SetPixel(x, y, from.PixelAt(sx, sy));
    }
  }
}

void CMemorySurface::Fill(Layer target, const Rect& area, std::uint32_t colorref) {
  CPixelBuffer& to = Buffer(target);
  const Rect visible = area.Intersect(Bounds(to));
  // Dropping comes before the flush, so a made picture that lies wholly under the fill is never
  // made.
  DropMadeUnder(target, visible);
  DrawPending();
  for (int y = visible.top; y < visible.bottom; ++y) {
    for (int x = visible.left; x < visible.right; ++x) to.SetPixel(x, y, colorref);
  }
}

bool CMemorySurface::Read(Layer source, const Rect& area, CPixelBuffer& out) {
  DrawPending();
  // An empty area returns false and leaves `out` as it was.
  if (area.IsEmpty()) return false;
  out = CropPixels(Buffer(source), area);
  return true;
}

void CMemorySurface::DrawClipped(Layer target, const ClippedBlock& block, const CPixelBuffer& pixels) {
  DropMadeUnder(target, block.destination);
  DrawPending();
  CopyBlock(Buffer(target), block.destination, pixels, block.source, rop::kSrcCopy);
}

void CMemorySurface::DrawMadeClipped(Layer target, const ClippedBlock& block, Size /*size*/, PixelMaker make) {
  DropMadeUnder(target, block.destination);
  DrawPending();
  made_ = MadePicture{target, block, std::move(make)};
}

void CMemorySurface::DropMadeUnder(Layer target, const Rect& area) {
  // Only a picture that the area covers completely is dropped, which is the case when the
  // intersection equals the picture's own rectangle.
  if (made_ && made_->target == target && area.Intersect(made_->block.destination) == made_->block.destination) {
    made_.reset();
  }
}

void CMemorySurface::DrawLine(Layer target, Point from, Point to, const LinePen& pen) {
  DrawPending();
  DrawPixelLine(Buffer(target), from, to, pen.colour);
}

bool CMemorySurface::TakeOld(const Rect& screen_area) {
  DrawPending();
  // Returning false on an empty area makes COldSnapshot skip the release.
  if (screen_area.IsEmpty()) return false;
  old_ = CropPixels(screen_, screen_area);
  ++snapshots_taken_;
  return true;
}

void CMemorySurface::ReleaseOld() {
  DrawPending();
  old_ = CPixelBuffer();
}

void CMemorySurface::PacedWait(std::int32_t a, double d) {
  // Each wait stores how many copies came before it, so the copies can be split by step.
  waits_.push_back({a, d, copies_.size()});
  // A frame is captured only when a frame area is set. The flush first makes the frame show the
  // held copies.
  if (frame_area_.IsEmpty()) return;
  DrawPending();
  frames_.push_back(CropPixels(screen_, frame_area_));
}

}  // namespace saver
