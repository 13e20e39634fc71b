#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "photos/LibraryIndex.h"

namespace saver {

// The bytes of the index file: a signature, the photos with each path stored as the part it
// does not share with the one before it, and a CRC-32 of all that. About 50 bytes a photo with
// phone-length names.
std::vector<std::uint8_t> IndexFileBytes(const LibraryIndex& index);

// The index the bytes hold; nothing for a file that is damaged, cut short, of another program or
// another layout, or whose photos are out of order: the caller then walks the folders afresh.
std::optional<LibraryIndex> ReadIndexFile(std::span<const std::uint8_t> bytes);

}  // namespace saver
