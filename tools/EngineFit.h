#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/ItemList.h"

namespace saver::tool {

// The i686 engine runs as a 32-bit process: 2 GB of address space on 32-bit Windows, 4 GB on
// 64-bit Windows. It reads its package a piece at a time, however large, but holds each picture,
// WAV sound and MP3 track whole while it shows or plays it, and a single block larger than this
// often finds no room among the engine, the system's libraries and the heap. The show then goes
// on without it.
inline constexpr std::uint64_t kLargestHeldFileOnI686 = 512u << 20;

// One line per embedded file of `items` that the engine in `engine` (a padded engine) may not be
// able to hold; none for the x86_64 engine.
std::vector<std::string> EngineFitWarnings(std::span<const std::uint8_t> engine, const CItemList& items);

}  // namespace saver::tool
