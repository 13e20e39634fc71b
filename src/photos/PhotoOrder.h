#pragma once
#include <cstddef>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "photos/LibraryIndex.h"

namespace saver {

// The orders a live show takes its photos in, as the settings name them.
enum class PhotoOrder { Shuffle, Newest, Name };

// "shuffle", "newest" or "name"; nothing for any other name.
std::optional<PhotoOrder> PhotoOrderNamed(std::string_view name);
std::string_view NameOfPhotoOrder(PhotoOrder order);

// The next photo of a shuffle, marked shown: a fresh photo first, else one not shown in this
// round, each at random among its kind; when every photo was shown a new round begins, and it
// begins with another photo than `last` where there is another. Nothing for an empty index.
std::optional<std::size_t> NextShuffled(LibraryIndex& index, std::mt19937& random, std::optional<std::size_t> last);

// The photos, as positions in the index, in the order a show of `order` (Newest or Name) goes
// through them: Name keeps the index's natural order by folder; Newest sorts by date taken,
// newest first, natural order among equal dates.
std::vector<std::size_t> ListedOrder(const LibraryIndex& index, PhotoOrder order);

}  // namespace saver
