#include "photos/win/LivePhotoReader.h"

#include <new>

#include "base/win/FileBytes.h"
#include "base/win/TextConversion.h"
#include "imaging/photo/AreaAverager.h"
#include "imaging/photo/Photo.h"
#include "photos/win/SystemPictureReader.h"

namespace saver::win {
namespace {

// Beyond any photo; a file larger is not read whole.
constexpr std::uint64_t kLargestPhotoFile = std::uint64_t{1} << 30;

std::optional<CPixelBuffer> ReadEngineFormat(const CPhoto& photo, Size screen, std::string& reason) {
  return photo.Upright(FitWithin(photo.UprightSize(), screen), reason);
}

}  // namespace

std::optional<CPixelBuffer> ReadLivePhoto(const std::string& path, Size screen, std::string& reason) {
  try {
    // A file another program still writes cannot be opened shared for reading: it is skipped now
    // and read whole once it is done.
    const auto bytes = ReadFileBytes(WideFromUtf8(path), kLargestPhotoFile);
    if (!bytes) {
      reason = "cannot be read (gone, still being written, or larger than 1 GB)";
      return std::nullopt;
    }
    PhotoRefusal refusal;
    if (const auto photo = CPhoto::Open(*bytes, refusal)) return ReadEngineFormat(*photo, screen, reason);
    if (refusal.content.kind == PhotoContent::Kind::Readable) {
      reason = refusal.reason;
      return std::nullopt;
    }
    return ReadSystemPicture(*bytes, screen, reason);
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
    return std::nullopt;
  }
}

}  // namespace saver::win
