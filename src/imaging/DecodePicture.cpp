/*
 * Decodes picture bytes into 24-bit pixel buffers along two paths. Decode detects the format,
 * picks a reader through ReaderFor and shows the unsupported-format or too-large message itself.
 * JPEG data wanted at a target size, or only measured, skips it: DecodeJpeg streams rows into
 * CResampleRows, which allocates the target buffer once the decoder reports its sizes and pushes
 * each row through a bilinear resampler. Files are read whole into memory and then decoded as
 * memory bytes, except that WBMP from a file is refused silently.
 */
#include "imaging/DecodePicture.h"

#include <cstdio>
#include <iterator>
#include <vector>

#include "imaging/BilinearResampler.h"
#include "imaging/JpegDecoder.h"
#include "imaging/PictureFormat.h"
#include "imaging/PictureLimits.h"
#include "imaging/PictureReaders.h"

namespace saver {
namespace {

enum class Origin { Memory, File };

using Reader = std::optional<CPixelBuffer> (*)(std::span<const std::uint8_t>, PictureRefusal*);

// The reader for a detected format; null for formats that are refused. `silent` is set for
// the one refusal that shows no message (WBMP from a file).
Reader ReaderFor(PictureFormat format, Origin origin, bool& silent) {
  silent = false;
  switch (format) {
    case PictureFormat::Bmp: return ReadBmp;
    case PictureFormat::Jpeg: return ReadJpeg;
    case PictureFormat::Png: return ReadPng;
    case PictureFormat::Pcx: return ReadPcx;
    case PictureFormat::Tga: return ReadTga;
    // WBMP from memory goes to the TGA reader. From a file it gets no reader, and `silent` keeps
    // Decode from showing the unsupported message.
    case PictureFormat::Wbmp:
      silent = origin == Origin::File;
      return origin == Origin::Memory ? ReadTga : nullptr;
    default: return nullptr;
  }
}

// A picture refused for its size is the one failure of a read format with a message of its own.
void ShowSizeRefusal(const PictureRefusal& refusal, CUserMessages& messages) {
  // Other reasons, such as damaged data, show nothing here. MeasurePicture turns Damaged into a
  // note.
  if (refusal.reason == PictureRefusal::Reason::TooLarge) messages.Show(MessageKind::Plain, refusal.message);
}

std::optional<CPixelBuffer> Decode(std::span<const std::uint8_t> bytes, std::string_view file_name, Origin origin,
                                   Size& size, CUserMessages& messages, PictureRefusal& refusal) {
  // Cleared first so that every failing path leaves 0 x 0.
  size = {};
  bool silent = false;
  Reader reader = ReaderFor(DetectPictureFormat(bytes, file_name), origin, silent);
  if (!reader) {
    if (!silent) messages.Show(MessageKind::Plain, kUnsupportedPictureMessage);
    return std::nullopt;
  }
  // The reader fills `refusal` only when it fails, and only a TooLarge refusal reaches the user.
  std::optional<CPixelBuffer> pixels = reader(bytes, &refusal);
  if (pixels) size = {pixels->Width(), pixels->Height()};
  else ShowSizeRefusal(refusal, messages);
  return pixels;
}

// Feeds decoded JPEG rows straight into the resampler.
class CResampleRows : public CJpegRowTarget {
 public:
  explicit CResampleRows(Size target) : target_(target) {}
  // The target buffer waits until the decoder reports the natural and scaled sizes. The resampler
  // then maps rows of the scaled size, 3 bytes a pixel, into it, and a failed allocation returns
  // false.
  bool Begin(Size natural, Size scaled) override {
    natural_ = natural;
    out = AllocatePicture(target_.width, target_.height);
    if (!out) return false;
    resampler_.emplace(scaled, target_, 3, out->Data(), out->RowBytes());
    return true;
  }
  // Only valid after a successful Begin, the one place resampler_ is set.
  void Row(const std::uint8_t* rgb) override { resampler_->PushRow(rgb); }
  Size Natural() const { return natural_; }
  std::optional<CPixelBuffer> out;

 private:
  Size target_, natural_;
  std::optional<CBilinearResampler> resampler_;
};

}  // namespace

std::optional<CPixelBuffer> DecodePicture(std::span<const std::uint8_t> bytes, Size& size, CUserMessages& messages) {
  PictureRefusal refusal;
  // The refusal stays local: callers of DecodePicture see only the messages shown.
  return Decode(bytes, {}, Origin::Memory, size, messages, refusal);
}

std::optional<CPixelBuffer> ReadDetectedPicture(PictureFormat format, std::span<const std::uint8_t> bytes,
                                                PictureRefusal* refusal) {
  bool silent = false;
  // Memory origin, so WBMP is read as TGA here. A refused format shows nothing and reports Unknown
  // with the unsupported message instead.
  if (Reader reader = ReaderFor(format, Origin::Memory, silent)) return reader(bytes, refusal);
  if (refusal) *refusal = {PictureRefusal::Reason::Unknown, std::string(kUnsupportedPictureMessage)};
  return std::nullopt;
}

std::optional<CPixelBuffer> DecodePictureFile(const std::string& file_name, Size& size, CUserMessages& messages) {
  size = {};
  // C stdio rather than a file stream: streams bring their locales into the engine image.
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  // Appends 64 KiB at a time until fread returns 0, whether at end of file or on an error.
  for (std::size_t got; (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + got);
  // ferror separates a read error from the end of the file. An error gives nothing without a
  // message, like a failed open, while an empty file still goes to detection.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return std::nullopt;
  PictureRefusal refusal;
  // The name takes part in detection, and the File origin makes WBMP silent.
  return Decode(bytes, file_name, Origin::File, size, messages, refusal);
}

std::optional<CPixelBuffer> DecodePictureResized(std::span<const std::uint8_t> bytes, Size target, Size& natural,
                                                 CUserMessages& messages) {
  natural = {};
  // A zero or unaccepted target fails before any decoding, without a message.
  if (!IsAcceptedPictureSize(target.width, target.height)) return std::nullopt;
  if (DetectPictureFormat(bytes, {}) == PictureFormat::Jpeg) {
    CResampleRows rows(target);
    PictureRefusal refusal;
    // DecodeJpeg gets the target so it can pick a scale. Of its refusals only TooLarge is shown.
    if (!DecodeJpeg(bytes, target, rows, &refusal)) {
      ShowSizeRefusal(refusal, messages);
      return std::nullopt;
    }
    natural = rows.Natural();
    return std::move(rows.out);
  }
  // Other formats are decoded at full size, which also sets `natural`, then resized with 3 bytes a
  // pixel. A failed allocation or resize shows nothing here.
  std::optional<CPixelBuffer> full = DecodePicture(bytes, natural, messages);
  if (!full) return std::nullopt;
  std::optional<CPixelBuffer> out = AllocatePicture(target.width, target.height);
  if (!out || !ResizeBilinear(full->Data(), full->Width(), full->Height(), full->RowBytes(), out->Data(),
                              target.width, target.height, out->RowBytes(), 3))
    return std::nullopt;
  return out;
}

bool MeasurePicture(std::span<const std::uint8_t> bytes, Size& size, CUserMessages& messages,
                    JpegDataCheck jpeg_check) {
  if (DetectPictureFormat(bytes, {}) == PictureFormat::Jpeg) {
    PictureRefusal refusal;
    // An empty refusal message falls back to kUndecodableJpegMessage, so every JPEG refusal shows
    // exactly one message.
    if (MeasureJpeg(bytes, jpeg_check, size, &refusal)) return true;
    messages.Show(MessageKind::Plain,
                  refusal.message.empty() ? kUndecodableJpegMessage : std::string_view(refusal.message));
    return false;
  }
  Size decoded_size;
  PictureRefusal refusal;
  // The pixels are decoded only to be dropped. Decode has already shown any unsupported or
  // too-large message, leaving Damaged as a note.
  if (!Decode(bytes, {}, Origin::Memory, decoded_size, messages, refusal)) {
    if (refusal.reason == PictureRefusal::Reason::Damaged) messages.Show(MessageKind::Note, refusal.message);
    return false;
  }
  // Unlike Decode, `size` is written only on success.
  size = decoded_size;
  return true;
}

}  // namespace saver
