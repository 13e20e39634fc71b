#pragma once
#include <string>
#include <string_view>

namespace saver {

// Whether a file's name says it holds a picture a live show may read: the engine's own formats
// (JPEG, PNG, BMP, PCX, TGA) and those the system's imaging component may decode (TIFF, GIF,
// WebP, HEIC). Letters without regard to case. What the file really holds is judged when read.
bool HasPhotoExtension(std::string_view name);

// The path in the form that lifts the MAX_PATH limit of the Windows file functions: "\\?\" before
// a drive path, "\\?\UNC\" in place of the "\\" of a network path, with '/' turned into '\'.
// A relative path, a device path and one already in that form are given back as they are. The
// system no longer resolves "." and ".." in that form: give a full path. UTF-8 in and out.
std::string ExtendedLengthPath(std::string_view path);

}  // namespace saver
