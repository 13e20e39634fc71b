/*
 * Keeps the image item's record. One templated field list serves Copy, Load and Save through a
 * copying or an archive visitor, so all three agree on which blocks exist for a package's version
 * and signature. Validate learns the natural size from the context's measurer by rendering the
 * text or measuring the embedded picture, and reports a missing picture or a failed text bitmap as
 * an error.
 */
#include "scene/ImageItem.h"

#include <cstring>
#include <string_view>

#include "base/UserMessages.h"
#include "model/ItemFields.h"
#include "model/ValidationContext.h"
#include "package/ArchiveReader.h"
#include "package/ArchiveWriter.h"
#include "scene/ImageMeasurer.h"

namespace saver {
namespace {

// A negative logical-font height asks for a character height rather than a cell height.
constexpr std::int32_t kDefaultFontHeight = -11;
constexpr std::size_t kFaceNameOffset = 28;  // after five 32-bit values and eight bytes
constexpr std::string_view kDefaultFaceName = "MS Sans Serif";

constexpr std::string_view kNoImage = "You have to choose the image.";
constexpr std::string_view kTextBitmapFailed = "\ntext bitmap cannot be made.";

}  // namespace

FontDescription DefaultFontDescription() {
  FontDescription font{};
  const auto height = static_cast<std::uint32_t>(kDefaultFontHeight);
  // Stores the height little-endian: -11 is 0xFFFFFFF5, written as F5 FF FF FF.
  for (int i = 0; i < 4; ++i) font[i] = static_cast<std::uint8_t>(height >> (8 * i));
  // The face name lands in the record's last 32 bytes (28 + 32 = 60); the bytes after it stay zero
  // and end the string.
  std::memcpy(&font[kFaceNameOffset], kDefaultFaceName.data(), kDefaultFaceName.size());
  return font;
}

// The record's blocks, each stored when its version test holds, in this order; the "Older
// layouts" table of docs/scene-format.md lists them. `package` is the package's version, `legacy`
// the same number under signature B and 0 under signature A. The text with its colours and font,
// or the picture file, follow; the natural size is copied, never stored.
template <typename Visitor>
void CImageItem::Fields(Visitor&& fields) {
  using I = CImageItem;
  const float package = fields.Versions().package;
  const float legacy = fields.Versions().legacy;
  // Signature A stores legacy as 0, so only the signature-A and package-version tests can hold for
  // it.
  const bool signature_a = legacy == 0.0f;
  if (fields.Includes(signature_a)) fields.Dwords(&I::kind, &I::opaque, &I::source_mode);
  if (fields.Includes(signature_a && package > 4.11f)) {
    fields.Dwords(&I::explicit_width, &I::explicit_height, &I::fit_to_screen);
  }
  if (fields.Includes(legacy == 1.0f)) fields.Dwords(&I::kind, &I::opaque);  // no source mode: embedded
  // Example: signature B with legacy 2.0 and package 4.3 takes this block (kind, opaque, snapshot
  // flag), then the explicit size because 4.3 > 4.01, then keep_aspect because 4.3 > 4.21.
  if (fields.Includes(1.01f <= legacy && legacy <= 2.1f)) {  // a snapshot flag instead of the source mode
    fields.Dwords(&I::kind, &I::opaque);
    // Saving writes 1 for the desktop source and 0 for any other. Loading turns nonzero into
    // desktop and zero into embedded data, so a wallpaper source comes back as embedded data.
    fields.Converted(
        &I::source_mode, [](std::uint32_t mode) -> std::uint32_t { return mode == kSourceDesktop; },
        [](std::uint32_t snapshot) { return snapshot != 0 ? kSourceDesktop : kSourceData; });
  }
  if (fields.Includes(legacy >= 2.11f)) fields.Dwords(&I::kind, &I::opaque, &I::source_mode);
  if (fields.Includes(!signature_a && package > 4.01f)) {
    fields.Dwords(&I::explicit_width, &I::explicit_height, &I::fit_to_screen);
  }
  if (fields.Includes(package > 4.21f)) fields.Dwords(&I::keep_aspect);

  // The kind is taken through the item after the blocks above have transferred it, so on Load it
  // is the value just read.
  const bool text = fields.Item().kind == kKindText;
  if (fields.Includes(text)) {
    fields.Dwords(&I::text_colour, &I::background_colour);
    if (fields.Includes(package > 4.21f)) fields.Dwords(&I::text_format);
    fields.String(&I::text);
    fields.Block(&I::font);
  }
  if (fields.Includes(!text)) {
    // A zero byte count stores neither the file name nor the bytes.
    const std::uint32_t data_size = fields.ByteCount(&I::data);
    if (fields.Includes(data_size != 0)) {
      fields.String(&I::file_name);
      fields.Bytes(&I::data, data_size);
    }
  }
  fields.Unstored(&I::natural_width, &I::natural_height);
}

CSceneItem& CImageItem::Copy(const CSceneItem& other) {
  CResourceItem::Copy(other);
  // A dynamic_cast to a reference throws std::bad_cast when other is not an image item.
  Fields(CFieldCopy(*this, dynamic_cast<const CImageItem&>(other)));
  return *this;
}

void CImageItem::Load(CArchiveReader& archive) {
  // The base head comes first in both Load and Save, keeping the two directions in the same order.
  CResourceItem::Load(archive);
  Fields(CFieldTransfer(archive, *this));
}

void CImageItem::Save(CArchiveWriter& archive) const {
  CResourceItem::Save(archive);
  Fields(CFieldTransfer(archive, *this));
}

const CStoredBytes* CImageItem::PictureToMeasure() const {
  // These are the same skips Validate makes, so pictures measured ahead are exactly the ones
  // Validate will ask for.
  if (!NeedsValidation() || IsText() || data.empty()) return nullptr;
  return &data;
}

bool CImageItem::Validate(const ValidationContext& context) {
  if (!NeedsValidation()) return true;
  std::optional<Size> size;
  // With no measurer, or one of another type, the size stays empty and validation fails.
  auto* const measurer = dynamic_cast<CImageMeasurer*>(context.measurer);
  if (IsText()) {
    if (measurer != nullptr) size = measurer->RenderText(*this);
    // For a picture, any message comes from the measurer; without a measurer, a picture fails with
    // no message here.
    if (!size) context.messages.Show(MessageKind::Error, text + std::string(kTextBitmapFailed));
  } else if (!data.empty()) {
    if (measurer != nullptr) size = measurer->MeasurePicture(data);
  } else {
    context.messages.Show(MessageKind::Error, kNoImage);
  }
  // The natural size is changed only on success.
  if (!size) return false;
  natural_width = size->width;
  natural_height = size->height;
  return true;
}

}  // namespace saver
