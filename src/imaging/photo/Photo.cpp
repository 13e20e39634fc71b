#include "imaging/photo/Photo.h"

#include <algorithm>
#include <new>

#include "imaging/DecodePicture.h"
#include "imaging/JpegDecoder.h"
#include "imaging/photo/AreaAverager.h"
#include "imaging/photo/ExifFields.h"
#include "imaging/photo/Orientation.h"

namespace saver {
namespace {

// Decoded JPEG rows straight into the averager; a decode that starts over starts it over too.
class CAverageRows : public CJpegRowTarget {
 public:
  explicit CAverageRows(Size target) : target_(target) {}
  bool Begin(Size, Size scaled) override {
    averager.emplace(scaled, target_);
    return true;
  }
  void Row(const std::uint8_t* rgb) override { averager->AddRow(rgb); }
  std::optional<CAreaAverager> averager;

 private:
  Size target_;
};

// The engine's reason, in words for a list of skipped files: a refusal for anything but the
// picture's size is damaged data, and says so first.
std::string ReasonOf(PictureRefusal& refusal, std::string_view otherwise) {
  std::string message = refusal.message.empty() ? std::string(otherwise) : std::move(refusal.message);
  if (refusal.reason == PictureRefusal::Reason::TooLarge) return message;
  return "damaged (" + message + ")";
}

constexpr std::string_view kUnreadableMessage = "the reader cannot decode it";

}  // namespace

std::optional<CPhoto> CPhoto::Open(std::span<const std::uint8_t> bytes, PhotoRefusal& refusal) {
  refusal = {JudgePhotoContent(bytes), {}};
  if (refusal.content.kind != PhotoContent::Kind::Readable) return std::nullopt;
  CPhoto photo(bytes, refusal.content.format);
  PictureRefusal why;
  try {
    if (photo.format_ == PictureFormat::Jpeg) {
      if (!MeasureJpeg(bytes, JpegDataCheck::Header, photo.stored_, &why)) {
        refusal.reason = ReasonOf(why, kUndecodableJpegMessage);
        return std::nullopt;
      }
      photo.orientation_ = ReadExifFields(bytes).orientation;
      return photo;
    }
    photo.pixels_ = ReadDetectedPicture(photo.format_, bytes, &why);
  } catch (const std::bad_alloc&) {
    why = {PictureRefusal::Reason::TooLarge, "Not enough memory to read the picture."};
  }
  if (!photo.pixels_) {
    refusal.reason = ReasonOf(why, kUnreadableMessage);
    return std::nullopt;
  }
  photo.stored_ = {photo.pixels_->Width(), photo.pixels_->Height()};
  return photo;
}

Size CPhoto::UprightSize() const { return saver::UprightSize(stored_, orientation_); }

bool CPhoto::Check(std::string& reason) const {
  if (format_ != PictureFormat::Jpeg) return true;
  Size size;
  PictureRefusal why;
  if (MeasureJpeg(bytes_, JpegDataCheck::Whole, size, &why)) return true;
  reason = ReasonOf(why, kUndecodableJpegMessage);
  return false;
}

std::optional<CPixelBuffer> CPhoto::Upright(Size upright_target, std::string& reason) const {
  // Reduced as stored, to the target's stored shape, then turned.
  const Size asked = saver::UprightSize(upright_target, orientation_);
  const Size stored_target{std::clamp(asked.width, 1, stored_.width), std::clamp(asked.height, 1, stored_.height)};
  try {
    std::optional<CPixelBuffer> reduced;
    if (pixels_) {
      reduced = AverageDown(*pixels_, stored_target);
    } else {
      CAverageRows rows(stored_target);
      PictureRefusal why;
      if (!DecodeJpeg(bytes_, stored_target, rows, &why)) {
        reason = ReasonOf(why, kUndecodableJpegMessage);
        return std::nullopt;
      }
      reduced = rows.averager->Take();
    }
    if (orientation_ == 1) return reduced;
    return TurnUpright(*reduced, orientation_);
  } catch (const std::bad_alloc&) {
    reason = "Not enough memory to read the picture.";
    return std::nullopt;
  }
}

}  // namespace saver
