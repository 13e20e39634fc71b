/*
 * Holds at most a decoded and a resized 24-bit buffer along with the picture's natural size. Every
 * loading call starts with FreePixels(false), so nothing of an earlier image survives it.
 * TakeImage and TakeRenderedImage move one buffer out through TakeHeld and leave the object empty.
 * After LoadImageResized with positive sides only resized pixels are held, so a later ResizeImage
 * fails for want of decoded ones.
 */
#include "imaging/ImageRGB.h"

#include "imaging/BilinearResampler.h"
#include "imaging/DecodePicture.h"
#include "imaging/PictureLimits.h"

namespace saver {

void CImageRGB::FreePixels(bool keep_decoded) {
  if (!keep_decoded) {
    decoded_.reset();
    size_ = {};
  }
  resized_.reset();
}

bool CImageRGB::LoadImage(std::span<const std::uint8_t> bytes, CUserMessages& messages) {
  FreePixels(false);
  Size size;
  decoded_ = DecodePicture(bytes, size, messages);
  if (!decoded_) return false;
  size_ = size;
  return true;
}

CImageRGB::LoadResult CImageRGB::LoadImageResized(std::span<const std::uint8_t> bytes, int width, int height,
                                                  CUserMessages& messages) {
  // A side of zero or less keeps the full decode and passes the bad side to ResizeImage, whose
  // failure comes back as ResizeFailed rather than LoadFailed.
  if (width <= 0 || height <= 0) {
    if (!LoadImage(bytes, messages)) return LoadResult::LoadFailed;
    return ResizeImage(width, height) ? LoadResult::Loaded : LoadResult::ResizeFailed;
  }
  FreePixels(false);
  Size natural;
  resized_ = DecodePictureResized(bytes, {width, height}, natural, messages);
  if (!resized_) return LoadResult::LoadFailed;
  // The natural size is recorded even though only resized pixels are held.
  size_ = natural;
  return LoadResult::Loaded;
}

bool CImageRGB::ResizeImage(int width, int height) {
  if (!decoded_) return false;
  // Keeps the decoded pixels so that the resize can be repeated at another size.
  FreePixels(true);
  resized_ = AllocatePicture(width, height);
  if (!resized_) return false;
  if (!ResizeBilinear(decoded_->Data(), decoded_->Width(), decoded_->Height(), decoded_->RowBytes(),
                      resized_->Data(), width, height, resized_->RowBytes(), 3)) {
    resized_.reset();
    return false;
  }
  return true;
}

bool CImageRGB::MeasureImage(std::span<const std::uint8_t> bytes, Size& size, CUserMessages& messages,
                             JpegDataCheck jpeg_check) {
  FreePixels(false);
  return MeasurePicture(bytes, size, messages, jpeg_check);
}

std::optional<CPixelBuffer> CImageRGB::TakeHeld(Size target, Size& natural) {
  // Target 0 x 0 picks the decoded pixels, any other target the resized ones. The moved-from
  // optional stays engaged, so the FreePixels below is what empties it.
  std::optional<CPixelBuffer>& held = target.width == 0 && target.height == 0 ? decoded_ : resized_;
  std::optional<CPixelBuffer> pixels = std::move(held);
  // Read before FreePixels clears size_.
  natural = size_;
  FreePixels(false);
  return pixels;
}

std::optional<CPixelBuffer> CImageRGB::TakeImage(std::span<const std::uint8_t> bytes, Size target, Size& natural,
                                                 CUserMessages& messages) {
  const bool own_size = target.width == 0 && target.height == 0;
  // A target such as 0 x 100 is not the own size, so it goes to LoadImageResized's full-decode
  // branch and fails there as ResizeFailed.
  const LoadResult result = own_size ? (LoadImage(bytes, messages) ? LoadResult::Loaded : LoadResult::LoadFailed)
                                     : LoadImageResized(bytes, target.width, target.height, messages);
  if (result != LoadResult::Loaded) {
    messages.Show(MessageKind::Plain,
                  result == LoadResult::LoadFailed ? kLoadImageFailedMessage : kResizeImageFailedMessage);
    // Also drops decoded pixels that a failed resize left behind.
    FreePixels(false);
    return std::nullopt;
  }
  return TakeHeld(target, natural);
}

std::optional<CPixelBuffer> CImageRGB::TakeRenderedImage(Size target, Size& natural) {
  const bool own_size = target.width == 0 && target.height == 0;
  // Works on pixels already held, such as those given to SetDecodedPixels. A failed resize empties
  // the image without a message.
  if (!own_size && !ResizeImage(target.width, target.height)) {
    FreePixels(false);
    return std::nullopt;
  }
  return TakeHeld(target, natural);
}

void CImageRGB::SetDecodedPixels(CPixelBuffer pixels) {
  FreePixels(false);
  // The size is taken before `pixels` is moved from.
  size_ = {pixels.Width(), pixels.Height()};
  decoded_ = std::move(pixels);
}

}  // namespace saver
