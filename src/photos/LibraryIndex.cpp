/*
 * Rebuilds the index after a folder walk by sorting the found files and merging them with the
 * earlier index in a single pass, since both lists are in natural path order.
 */
#include "photos/LibraryIndex.h"

#include <algorithm>

#include "photos/NaturalOrder.h"

namespace saver {

// The earlier index must already be in NaturalPathLess order, or the forward-only cursor skips
// past entries that should have matched.
LibraryIndex MergeFound(const LibraryIndex& earlier, std::vector<FoundFile> files) {
  std::sort(files.begin(), files.end(),
            [](const FoundFile& a, const FoundFile& b) { return NaturalPathLess(a.path, b.path); });
  // When there was no earlier index (a first run), no new photo is marked fresh.
  const bool had_index = !earlier.photos.empty();
  LibraryIndex merged;
  merged.photos.reserve(files.size());
  auto known = earlier.photos.begin();
  for (FoundFile& file : files) {
    // Both lists are in the same order, so one pass finds every file that was known.
    while (known != earlier.photos.end() && NaturalPathLess(known->path, file.path)) ++known;
    const bool same = known != earlier.photos.end() && known->path == file.path;
    if (same && known->size == file.size && known->write_time == file.write_time) {
      merged.photos.push_back(*known);
      continue;
    }
    // A new or changed file starts with an empty date and is not shown.
    merged.photos.push_back({std::move(file.path), file.size, file.write_time, {}, false, had_index});
  }
  return merged;
}

}  // namespace saver
