/*
 * Whole-file helpers over CreateFileW. Each handle is held by ScopedFile, so every return closes
 * it, and each file moves in one ReadFile or WriteFile call.
 */
#include "base/win/FileBytes.h"

#include "base/win/ScopedWin.h"

namespace saver::win {

bool WriteFileBytes(const std::wstring& path, std::span<const std::uint8_t> bytes) {
  // A single WriteFile call takes a DWORD count, so larger spans fail before any file is created
  // or replaced.
  if (bytes.size() > MAXDWORD) return false;
  ScopedFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  const DWORD size = static_cast<DWORD>(bytes.size());
  DWORD written = 0;
  if (WriteFile(file.Get(), bytes.data(), size, &written, nullptr) && written == size) return true;
  // The file was opened with no sharing, so the handle has to close before DeleteFileW can remove
  // it.
  file.Reset();
  DeleteFileW(path.c_str());  // no half-written picture for a reader to stumble on
  return false;
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::wstring& path, std::uint64_t max_bytes) {
  ScopedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  LARGE_INTEGER size{};
  // A negative size gives nothing, as does one above max_bytes or above one DWORD-sized ReadFile;
  // a short read below does too.
  if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart < 0 ||
      static_cast<std::uint64_t>(size.QuadPart) > max_bytes || size.QuadPart > MAXDWORD) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
  DWORD read = 0;
  if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) || read != bytes.size())
    return std::nullopt;
  return bytes;
}

bool FileExists(const std::wstring& path) {
  if (path.empty()) return false;
  ScopedFile file(
      CreateFileW(path.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file.Valid();
}

}  // namespace saver::win
