#include "photos/win/FolderWalk.h"

#include <windows.h>

#include "base/win/ScopedWin.h"
#include "base/win/TextConversion.h"
#include "photos/PhotoFileNames.h"

namespace saver::win {
namespace {

// Attributes of cloud placeholders whose data is not on the disk (older headers lack them).
constexpr DWORD kRecallOnOpen = 0x00040000;
constexpr DWORD kRecallOnDataAccess = 0x00400000;
constexpr DWORD kPassedOver = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_OFFLINE |
                              FILE_ATTRIBUTE_REPARSE_POINT | kRecallOnOpen | kRecallOnDataAccess;

std::int64_t Ticks(const FILETIME& time) {
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

// The folder as a full path in the extended form; empty if the system cannot make one.
std::wstring FullFolderPath(const std::string& folder) {
  const std::wstring given = WideFromUtf8(folder);
  const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (length == 0) return {};
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(given.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) return {};
  full.resize(written);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return WideFromUtf8(ExtendedLengthPath(Utf8FromWide(full)));
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Lists one folder into `walk`, queueing its folders in `below` when they are wanted; false if
// the folder cannot be read at all.
bool ListFolder(const std::wstring& folder, bool subfolders, FolderWalk& walk, std::vector<std::wstring>& below) {
  WIN32_FIND_DATAW entry;
  const std::wstring pattern = folder + (folder.back() == L'\\' ? L"*" : L"\\*");
  ScopedFind search(FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch, nullptr,
                                     FIND_FIRST_EX_LARGE_FETCH));
  if (!search) return GetLastError() == ERROR_FILE_NOT_FOUND;  // an empty drive root has no entries
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L".." || IsPassedOver(entry.dwFileAttributes)) continue;
    const std::wstring path = folder + (folder.back() == L'\\' ? L"" : L"\\") + std::wstring(name);
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (subfolders) below.push_back(path);
      continue;
    }
    const std::string utf8 = Utf8FromWide(path);
    if (!HasPhotoExtension(utf8)) continue;
    const std::uint64_t size = (static_cast<std::uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    walk.files.push_back({utf8, size, Ticks(entry.ftLastWriteTime)});
  } while (FindNextFileW(search.Get(), &entry));
  return true;
}

}  // namespace

bool IsPassedOver(DWORD attributes) { return (attributes & kPassedOver) != 0; }

FolderWalk WalkPhotoFolders(const std::vector<std::string>& folders, bool subfolders,
                            const std::function<bool()>& stopped) {
  FolderWalk walk;
  for (const std::string& folder : folders) {
    std::vector<std::wstring> pending;
    const std::wstring top = FullFolderPath(folder);
    if (top.empty() || !IsFolder(top) || !ListFolder(top, subfolders, walk, pending)) {
      walk.unreachable.push_back(folder);
      continue;
    }
    // A folder below that cannot be read is passed over like a file that cannot.
    while (!pending.empty() && !stopped()) {
      const std::wstring next = std::move(pending.back());
      pending.pop_back();
      ListFolder(next, subfolders, walk, pending);
    }
    if (stopped()) break;
  }
  return walk;
}

}  // namespace saver::win
