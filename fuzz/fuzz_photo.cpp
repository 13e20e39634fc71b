// The core's photo path on arbitrary bytes: judged by content, opened (EXIF included), checked,
// and turned upright at a reduced size. It must refuse or give a picture of the size asked,
// never crash or hang; a refused readable picture always says why.
#include <cstddef>
#include <cstdint>

#include "imaging/photo/AreaAverager.h"
#include "imaging/photo/Photo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  saver::PhotoRefusal refusal;
  const std::optional<saver::CPhoto> photo = saver::CPhoto::Open({data, size}, refusal);
  if (!photo) {
    if (refusal.content.kind == saver::PhotoContent::Kind::Readable && refusal.reason.empty()) __builtin_trap();
    return 0;
  }
  std::string reason;
  photo->Check(reason);
  const saver::Size target = saver::FitWithin(photo->UprightSize(), {64, 64});
  const std::optional<saver::CPixelBuffer> upright = photo->Upright(target, reason);
  if (upright && (upright->Width() != target.width || upright->Height() != target.height)) __builtin_trap();
  if (!upright && reason.empty()) __builtin_trap();
  return 0;
}
