/*
 * Decides how a photo file becomes a picture the show can use, and produces its bytes.
 * ProcessPhoto opens the file as a CPhoto. It reduces the photo when it exceeds the maximum size,
 * turns it when its orientation is not 1, and otherwise keeps it as it is. Each path ends in
 * Checked or Encoded, which return a refusal with the engine's reason when they fail. Running out
 * of memory anywhere becomes a refusal, not an exception.
 */
#include "slideshow/PhotoProcessing.h"

#include <new>

#include "imaging/PictureWriters.h"
#include "imaging/photo/AreaAverager.h"
#include "slideshow/LosslessTurn.h"

namespace saver::tool {
namespace {

using Bytes = std::vector<std::uint8_t>;

PhotoOutcome Refused(std::string reason) {
  return {std::nullopt, PhotoRefusal::Refused(std::move(reason))};
}

const char* ExtensionOf(PictureFormat format) {
  switch (format) {
    case PictureFormat::Jpeg: return ".jpg";
    case PictureFormat::Png: return ".png";
    case PictureFormat::Bmp: return ".bmp";
    case PictureFormat::Pcx: return ".pcx";
    default: return ".tga";
  }
}

// The bytes as they are, once the engine's verdict on their whole data accepts them.
PhotoOutcome Checked(const CPhoto& photo, Bytes bytes, PhotoTreatment treatment) {
  std::string reason;
  if (!photo.Check(reason)) return Refused(std::move(reason));
  return {ProcessedPhoto{std::move(bytes), ExtensionOf(photo.Format()), photo.UprightSize(), treatment}, {}};
}

PhotoOutcome Encoded(const CPhoto& photo, Size target, const PhotoSettings& settings, PhotoTreatment treatment) {
  std::string reason;
  const std::optional<CPixelBuffer> upright = photo.Upright(target, reason);
  if (!upright) return Refused(std::move(reason));
  std::optional<Bytes> jpeg = EncodeJpeg(*upright, settings.quality);
  if (!jpeg) return Refused("cannot be encoded as JPEG (out of memory)");
  return {ProcessedPhoto{std::move(*jpeg), ".jpg", {upright->Width(), upright->Height()}, treatment}, {}};
}

// A JPEG turned upright losslessly when its coded blocks give the whole picture turned (checked
// again as the new file it is), else decoded, turned and encoded again.
PhotoOutcome Turned(std::span<const std::uint8_t> file, const CPhoto& photo, const PhotoSettings& settings) {
  if (std::optional<Bytes> turned = TurnJpegLosslessly(file, photo.Orientation())) {
    PhotoRefusal refusal;
    const std::optional<CPhoto> upright = CPhoto::Open(*turned, refusal);
    // The lossless result is used only if it reads back upright (orientation 1) at exactly the
    // photo's upright size; otherwise the photo is decoded and encoded again.
    if (upright && upright->Orientation() == 1 && upright->StoredSize() == photo.UprightSize()) {
      return Checked(*upright, std::move(*turned), PhotoTreatment::Turned);
    }
  }
  return Encoded(photo, photo.UprightSize(), settings, PhotoTreatment::Reencoded);
}

}  // namespace

PhotoOutcome ProcessPhoto(std::span<const std::uint8_t> file, const PhotoSettings& settings) {
  try {
    PhotoOutcome outcome;
    const std::optional<CPhoto> photo = CPhoto::Open(file, outcome.skipped);
    if (!photo) return outcome;
    const Size target = FitWithin(photo->UprightSize(), settings.max_size);
    // Reducing comes before turning and turns the photo as well, so a turned photo that must
    // shrink is encoded only once.
    if (target != photo->UprightSize()) return Encoded(*photo, target, settings, PhotoTreatment::Reduced);
    if (photo->Orientation() != 1) return Turned(file, *photo, settings);
    // An upright photo within the size is copied byte for byte, but it is still refused if the
    // engine's whole-data check fails.
    return Checked(*photo, Bytes(file.begin(), file.end()), PhotoTreatment::Kept);
  } catch (const std::bad_alloc&) {
    return Refused("out of memory");
  }
}

}  // namespace saver::tool
