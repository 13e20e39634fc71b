#include "package/win/MappedFileSource.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace saver::win {
namespace {

// The most a single view maps: a large read (a video copied out whole) goes piece by piece.
constexpr std::uint64_t kLargestView = 16u << 20;

}  // namespace

std::shared_ptr<const CMappedFileSource> CMappedFileSource::Map(const std::wstring& path) {
  ScopedFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  LARGE_INTEGER size{};
  if (!file || !GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0) return nullptr;
  // The mapping keeps the file open when its own handle is closed.
  ScopedHandle mapping(CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
  if (!mapping) return nullptr;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  return std::make_shared<const CMappedFileSource>(std::move(mapping), static_cast<std::uint64_t>(size.QuadPart),
                                                   system.dwAllocationGranularity);
}

void CMappedFileSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) const {
  while (!out.empty()) {
    const std::uint64_t start = offset - offset % granularity_;
    const std::uint64_t lead = offset - start;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), kLargestView - lead));
    ScopedMappedView view(MapViewOfFile(mapping_.Get(), FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                                        static_cast<DWORD>(start), static_cast<SIZE_T>(lead + count)));
    if (!view) throw std::bad_alloc();
    std::memcpy(out.data(), static_cast<const std::uint8_t*>(view.Get()) + lead, count);
    out = out.subspan(count);
    offset += count;
  }
}

}  // namespace saver::win
