#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace saver::tool {

// File names as text. The command line (wide on Windows, turned into UTF-8 by main), scene
// descriptions and messages carry UTF-8; a path made from a plain std::string would read its
// bytes in the platform's narrow encoding instead, which on Windows is not UTF-8. Every file
// name that passes through text goes through these two.
std::filesystem::path PathFromUtf8(std::string_view text);
// With the platform's separators; GenericUtf8 with '/', as scene descriptions keep them.
std::string Utf8FromPath(const std::filesystem::path& path);
std::string GenericUtf8(const std::filesystem::path& path);

}  // namespace saver::tool
