/*
 * Converts between UTF-8 text and file paths through char8_t strings, so non-ASCII names survive
 * on Windows, where narrow strings use another code page.
 */
#include "PathText.h"

namespace saver::tool {
namespace {

std::string Bytes(const std::u8string& text) { return {text.begin(), text.end()}; }

}  // namespace

std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8FromPath(const std::filesystem::path& path) { return Bytes(path.u8string()); }

std::string GenericUtf8(const std::filesystem::path& path) { return Bytes(path.generic_u8string()); }

}  // namespace saver::tool
