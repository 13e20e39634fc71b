#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/win/ScopedWin.h"
#include "package/ByteSource.h"

namespace saver::win {

// A file opened for reading (shared for reading) and read through views of its mapping that live
// only while one read copies from them: however large the file, the process maps no more of it
// than the read in hand, a piece at a time. Reads from several threads at once are safe.
class CMappedFileSource final : public CByteSource {
 public:
  // The file, or null when it cannot be opened or mapped or is empty.
  static std::shared_ptr<const CMappedFileSource> Map(const std::wstring& path);

  std::uint64_t Size() const override { return size_; }
  // Throws std::bad_alloc when no view can be mapped (the address space is used up).
  void Read(std::uint64_t offset, std::span<std::uint8_t> out) const override;

  CMappedFileSource(ScopedHandle mapping, std::uint64_t size, std::uint32_t granularity)
      : mapping_(std::move(mapping)), size_(size), granularity_(granularity) {}

 private:
  ScopedHandle mapping_;
  std::uint64_t size_;
  std::uint32_t granularity_;  // views start at multiples of it
};

}  // namespace saver::win
