#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "imaging/PictureFormat.h"
#include "imaging/PictureRefusal.h"
#include "imaging/PixelBuffer.h"
#include "imaging/Rect.h"
#include "imaging/photo/PhotoContent.h"

namespace saver {

// Why a file gives no photo: what it holds (a picture the engine would refuse, a picture of a
// format not read, no picture) and, for a refused picture, the engine's reason.
struct PhotoRefusal {
  PhotoContent content;
  std::string reason;  // for a readable format: why the engine refuses it

  // A readable file refused for `why`.
  static PhotoRefusal Refused(std::string why) {
    return {{PhotoContent::Kind::Readable, PictureFormat::Unknown, {}}, std::move(why)};
  }
};

// The one path of a photo through the core, shared by the package tool's slideshow and the
// engine's live photos: the format is found by content once, the picture's header is judged by
// the engine's limits (those of a fitted picture for a JPEG, which is never held whole; those of
// a picture held whole for the other formats, which are read whole here), the EXIF orientation
// is read, and the picture comes out upright, reduced by area averaging. A package's own pictures
// do not come this way: they are fitted bilinearly as stored (DecodePictureResized).
class CPhoto {
 public:
  // The photo, or nothing with `refusal` set. The bytes must outlive the photo.
  static std::optional<CPhoto> Open(std::span<const std::uint8_t> bytes, PhotoRefusal& refusal);

  PictureFormat Format() const { return format_; }
  // EXIF 1 to 8 (see Orientation.h); 1 for a picture without the tag.
  int Orientation() const { return orientation_; }
  Size StoredSize() const { return stored_; }
  Size UprightSize() const;

  // Judges the whole data as the engine's validation does, without making pixels: every Huffman
  // code of a JPEG (see MeasureJpeg); the other formats were read whole by Open already.
  bool Check(std::string& reason) const;

  // The photo turned upright and reduced by area averaging to `upright_target` (at most the
  // upright size, of about its proportions). A JPEG is decoded at the smallest scale that covers
  // the target, row by row into the averager, with the engine's limits and its verdict on
  // damaged data; its pixels at full size are never held.
  std::optional<CPixelBuffer> Upright(Size upright_target, std::string& reason) const;

 private:
  CPhoto(std::span<const std::uint8_t> bytes, PictureFormat format) : bytes_(bytes), format_(format) {}

  std::span<const std::uint8_t> bytes_;
  PictureFormat format_;
  int orientation_ = 1;
  Size stored_;
  std::optional<CPixelBuffer> pixels_;  // a picture of another format than JPEG, read whole
};

}  // namespace saver
