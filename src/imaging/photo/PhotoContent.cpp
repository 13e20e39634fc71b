#include "imaging/photo/PhotoContent.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace saver {
namespace {

using Kind = PhotoContent::Kind;
using namespace std::string_view_literals;

bool HasAt(std::span<const std::uint8_t> bytes, std::size_t offset, std::string_view signature) {
  return bytes.size() >= offset + signature.size() &&
         std::memcmp(bytes.data() + offset, signature.data(), signature.size()) == 0;
}

// A box of the ISO media file format starts the file: its size, "ftyp", the major brand, a
// version and the compatible brands up to the box's end. Phones write HEIC and AVIF photos so;
// videos (MP4, MOV) have brands of their own and are no pictures.
std::string_view FromFileTypeBox(std::span<const std::uint8_t> bytes) {
  if (!HasAt(bytes, 4, "ftyp")) return {};
  constexpr std::array kHeic{"heic"sv, "heix"sv, "hevc"sv, "hevx"sv, "heim"sv, "heis"sv};
  constexpr std::array kAvif{"avif"sv, "avis"sv};
  constexpr std::array kHeif{"mif1"sv, "msf1"sv};
  const std::size_t box_end = std::min<std::size_t>(
      bytes.size(), std::size_t{bytes[0]} << 24 | std::size_t{bytes[1]} << 16 | std::size_t{bytes[2]} << 8 | bytes[3]);
  auto has_brand = [&](const auto& brands) {
    for (std::size_t offset = 8; offset + 4 <= box_end; offset += offset == 8 ? 8 : 4) {
      for (std::string_view brand : brands) {
        if (HasAt(bytes, offset, brand)) return true;
      }
    }
    return false;
  };
  if (has_brand(kAvif)) return "AVIF";
  if (has_brand(kHeic)) return "HEIC";
  if (has_brand(kHeif)) return "HEIF";
  return {};
}

// Formats the engine's detection does not know.
std::string_view FromOwnSignature(std::span<const std::uint8_t> bytes) {
  if (HasAt(bytes, 0, "RIFF") && HasAt(bytes, 8, "WEBP")) return "WebP";
  if (HasAt(bytes, 0, "\xFF\x0A"sv) || HasAt(bytes, 0, "\0\0\0\x0CJXL \r\n\x87\n"sv)) return "JPEG XL";
  return FromFileTypeBox(bytes);
}

// The name of a format the engine recognises but does not read; empty for what is no picture.
std::string_view UnreadName(PictureFormat format, std::span<const std::uint8_t> bytes) {
  switch (format) {
    case PictureFormat::Gif: return "GIF";
    // The engine takes "II" or "MM" alone for TIFF; a picture has the whole byte-order mark.
    case PictureFormat::Tiff: return HasAt(bytes, 0, "II*\0"sv) || HasAt(bytes, 0, "MM\0*"sv) ? "TIFF" : "";
    case PictureFormat::Metafile:
    case PictureFormat::EnhancedMetafile: return "Windows metafile";
    case PictureFormat::Pax: return "PAX";
    case PictureFormat::Photoshop: return "Photoshop";
    case PictureFormat::Tla:
    case PictureFormat::TlaU: return "TLA";
    case PictureFormat::PhotoCdOverview:
    case PictureFormat::PhotoCd: return "Photo CD";
    case PictureFormat::Jpeg2000:
    case PictureFormat::Jpeg2000Codestream: return "JPEG 2000";
    // Two zero bytes (WBMP) and OLE compound files (Thumbs.db) are far more often something else.
    default: return "";
  }
}

}  // namespace

PhotoContent JudgePhotoContent(std::span<const std::uint8_t> bytes) {
  // HEIC and JPEG XL containers start with zero bytes, which the engine takes for WBMP.
  if (std::string_view own = FromOwnSignature(bytes); !own.empty()) return {Kind::UnreadFormat, {}, own};
  const PictureFormat format = DetectPictureFormat(bytes, {});
  switch (format) {
    case PictureFormat::Jpeg:
    case PictureFormat::Png:
    case PictureFormat::Bmp:
    case PictureFormat::Pcx:
    case PictureFormat::Tga: return {Kind::Readable, format, {}};
    default: break;
  }
  const std::string_view name = UnreadName(format, bytes);
  return name.empty() ? PhotoContent{} : PhotoContent{Kind::UnreadFormat, format, name};
}

}  // namespace saver
