/*
 * Decodes a picture through WIC: a factory, a stream over the caller's bytes, a decoder picked by
 * content, and the first frame, whose size is checked against the engine's picture limits. The
 * frame is converted to 32-bit BGRA and scaled with Fant interpolation to fit a box, with the
 * box's sides swapped for orientations that turn the picture sideways. It is then copied row by
 * row into 24-bit pixels and turned upright last. Each failing step returns nothing and leaves a
 * short reason.
 */
#include "photos/win/SystemPictureReader.h"

#include <wincodec.h>

#include "base/win/ComRef.h"
#include "imaging/PictureLimits.h"
#include "imaging/photo/AreaAverager.h"
#include "imaging/photo/Orientation.h"

namespace saver::win {
namespace {

// The orientation tag of a TIFF frame (274), as WIC's metadata query language names it.
constexpr wchar_t kTiffOrientation[] = L"/ifd/{ushort=274}";

// EXIF 1 to 8 from the frame's metadata; 1 where the frame keeps none.
int FrameOrientation(IWICBitmapFrameDecode* frame) {
  CComRef<IWICMetadataQueryReader> metadata;
  // A frame with no metadata reader counts as upright.
  if (FAILED(frame->GetMetadataQueryReader(metadata.Receive()))) return 1;
  PROPVARIANT value;
  PropVariantInit(&value);
  int orientation = 1;
  // Only an unsigned 16-bit value from 1 to 8 is taken; any other type or number leaves 1.
  if (SUCCEEDED(metadata->GetMetadataByName(kTiffOrientation, &value)) && value.vt == VT_UI2 && value.uiVal >= 1 &&
      value.uiVal <= 8) {
    orientation = value.uiVal;
  }
  // Releases whatever the query stored, also when the value was rejected.
  PropVariantClear(&value);
  return orientation;
}

// The BGRA rows of `source` as a picture of 24-bit pixels.
std::optional<CPixelBuffer> CopyPixels(IWICBitmapSource* source, Size size) {
  auto pixels = AllocatePicture(size.width, size.height);
  if (!pixels) return std::nullopt;
  // Four bytes per BGRA pixel, one row's worth, since each CopyPixels call below fills a single
  // row.
  const UINT stride = static_cast<UINT>(size.width) * 4;
  std::vector<BYTE> row(stride);
  for (int y = 0; y < size.height; ++y) {
    // Copying one row at a time keeps the scratch buffer at one stride instead of the whole
    // picture.
    const WICRect line{0, y, size.width, 1};
    if (FAILED(source->CopyPixels(&line, stride, stride, row.data()))) return std::nullopt;
    std::uint8_t* out = pixels->Row(y);
    for (int x = 0; x < size.width; ++x) {
      // Each output pixel takes source bytes 2, 1, 0 (red, green, blue) in that order; the alpha
      // byte is dropped.
      out[x * 3] = row[x * 4 + 2];
      out[x * 3 + 1] = row[x * 4 + 1];
      out[x * 3 + 2] = row[x * 4];
    }
  }
  return pixels;
}

std::nullopt_t Refuse(std::string& reason, std::string text) {
  reason = std::move(text);
  return std::nullopt;
}

}  // namespace

std::optional<CPixelBuffer> ReadSystemPicture(std::span<const std::uint8_t> bytes, Size fit, std::string& reason) {
  CComRef<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.Receive()))))
    return Refuse(reason, "the system's imaging component is not available");
  CComRef<IWICStream> stream;
  // The memory stream takes a DWORD size, so larger inputs are refused before the cast narrows it.
  if (bytes.size() > MAXDWORD || FAILED(factory->CreateStream(stream.Receive())) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()))))
    return Refuse(reason, "cannot be read");
  CComRef<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.Receive())))
    return Refuse(reason, "no decoder on this system reads it");
  CComRef<IWICBitmapFrameDecode> frame;
  UINT width = 0, height = 0;
  if (FAILED(decoder->GetFrame(0, frame.Receive())) || FAILED(frame->GetSize(&width, &height)))
    return Refuse(reason, "the picture is damaged");
  PictureRefusal refusal;
  // A refusal that carries no message of its own is reported as damage.
  if (!CanHoldPicture(width, height, &refusal))
    return Refuse(reason, refusal.message.empty() ? "the picture is damaged" : refusal.message);

  // Some codecs give formats that no scaler takes (Wine's 48-bit TIFF, an indexed GIF):
  // everything becomes BGRA before it is scaled.
  CComRef<IWICBitmapSource> bgra;
  if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), bgra.Receive())))
    return Refuse(reason, "its pixel format cannot be converted");
  const int orientation = FrameOrientation(frame.Get());
  const Size stored{static_cast<int>(width), static_cast<int>(height)};
  // EXIF orientations 5 to 8 turn the picture a quarter, so a 1920x1080 fit becomes a 1080x1920
  // box, and the picture fits 1920x1080 once it is turned.
  const Size box = SwapsSides(orientation) ? Size{fit.height, fit.width} : fit;
  const Size target = FitWithin(stored, box);
  CComRef<IWICBitmapScaler> scaler;
  if (FAILED(factory->CreateBitmapScaler(scaler.Receive())) ||
      FAILED(scaler->Initialize(bgra.Get(), static_cast<UINT>(target.width), static_cast<UINT>(target.height),
                                WICBitmapInterpolationModeFant)))
    return Refuse(reason, "it cannot be scaled");
  auto pixels = CopyPixels(scaler.Get(), target);
  if (!pixels) return Refuse(reason, "the picture is damaged");
  // The turn is done last, on the already reduced pixels.
  return TurnUpright(*pixels, orientation);
}

}  // namespace saver::win
