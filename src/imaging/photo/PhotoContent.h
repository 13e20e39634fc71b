#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "imaging/PictureFormat.h"

namespace saver {

// What a file of a photo folder holds, judged by its content alone (never by its name): folders
// of real photos hold metadata files, videos and pictures of formats the photo path leaves out.
struct PhotoContent {
  enum class Kind {
    Readable,      // JPEG, PNG, BMP, PCX or TGA: the photo path reads it
    UnreadFormat,  // a picture the photo path does not read; `format_name` says which format
    NotAPicture,   // no picture format's signature
  };
  Kind kind = Kind::NotAPicture;
  PictureFormat format = PictureFormat::Unknown;  // of a readable picture
  std::string_view format_name;                   // of an unread one: "HEIC", "WebP", "TIFF", ...
};

PhotoContent JudgePhotoContent(std::span<const std::uint8_t> bytes);

}  // namespace saver
