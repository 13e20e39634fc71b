/*
 * Decides by the extension of a UTF-8 name whether it is a picture, and rewrites Windows paths
 * into the extended-length form, working on the text byte by byte.
 */
#include "photos/PhotoFileNames.h"

#include <algorithm>
#include <array>

namespace saver {
namespace {

constexpr std::array<std::string_view, 15> kPhotoExtensions = {
    ".jpg", ".jpeg", ".jpe", ".jfif", ".png", ".bmp", ".dib", ".pcx",
    ".tga", ".tif",  ".tiff", ".gif", ".webp", ".heic", ".heif",
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// A letter, a colon and a separator; "C:" alone and the drive-relative "C:x" do not count.
bool IsDrivePath(std::string_view path) {
  return path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
         path[1] == ':' && IsSeparator(path[2]);
}

}  // namespace

// The extension runs from the last dot in the whole text, so for a full path a dot in a folder
// name with none in the file name yields something not in the list, and the result is false.
// "IMG.JPG" gives ".jpg", which matches.
bool HasPhotoExtension(std::string_view name) {
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return false;
  std::string extension(name.substr(dot));
  std::transform(extension.begin(), extension.end(), extension.begin(), Lower);
  return std::find(kPhotoExtensions.begin(), kPhotoExtensions.end(), extension) != kPhotoExtensions.end();
}

std::string ExtendedLengthPath(std::string_view path) {
  std::string text(path);
  std::replace(text.begin(), text.end(), '/', '\\');
  // A path that is already in the extended or device form is returned with its '/' turned to '\'.
  if (text.starts_with("\\\\?\\") || text.starts_with("\\\\.\\")) return text;
  // For example, "C:/x" becomes "\\?\C:\x".
  if (IsDrivePath(text)) return "\\\\?\\" + text;
  // For example, "\\server\share" becomes "\\?\UNC\server\share"; a third separator right after
  // the "\\" does not qualify.
  if (text.starts_with("\\\\") && text.size() > 2 && !IsSeparator(text[2])) return "\\\\?\\UNC\\" + text.substr(2);
  // Any other path is returned exactly as given, with its '/' left as it was.
  return std::string(path);
}

}  // namespace saver
