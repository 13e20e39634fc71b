#include "photos/win/IndexStore.h"

#include <windows.h>

#include "base/win/FileBytes.h"
#include "photos/IndexFile.h"

namespace saver::win {
namespace {

// An index of a million photos takes about 60 MB; anything far larger is not one.
constexpr std::uint64_t kLargestIndex = std::uint64_t{1} << 30;

// Makes the folder that holds `path` and the folders above it.
void MakeFolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos || slash == 0) return;
  const std::wstring folder = path.substr(0, slash);
  if (GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES) return;
  MakeFolderOf(folder);
  CreateDirectoryW(folder.c_str(), nullptr);
}

}  // namespace

std::optional<LibraryIndex> LoadIndex(const std::wstring& path) {
  const auto bytes = ReadFileBytes(path, kLargestIndex);
  if (!bytes) return std::nullopt;
  return ReadIndexFile(*bytes);
}

bool StoreIndex(const std::wstring& path, const LibraryIndex& index) {
  MakeFolderOf(path);
  // One writer at a time per process and file: the name carries the process.
  const std::wstring written = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".new";
  if (!WriteFileBytes(written, IndexFileBytes(index))) return false;
  if (MoveFileExW(written.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  DeleteFileW(written.c_str());
  return false;
}

}  // namespace saver::win
