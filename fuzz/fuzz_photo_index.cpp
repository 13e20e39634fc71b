// The photo library's index file on arbitrary bytes, sealed with a valid checksum so that the
// layout itself is judged: refused or read, never a crash or an allocation beyond the input; an
// index read back writes and reads again to the same index.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "photos/IndexFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  const auto checksum = static_cast<std::uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(checksum >> shift));
  const std::optional<saver::LibraryIndex> index = saver::ReadIndexFile(bytes);
  if (index && saver::ReadIndexFile(saver::IndexFileBytes(*index)) != index) __builtin_trap();
  return 0;
}
