#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace saver {

// A photo file as a walk of the folders finds it.
struct FoundFile {
  std::string path;             // UTF-8, in the form the walk gives (for example \\?\D:\Photos\a.jpg)
  std::uint64_t size = 0;
  std::int64_t write_time = 0;  // the file's last write in the platform's own ticks
};

// What the saver knows of one photo between runs.
struct IndexedPhoto {
  std::string path;
  std::uint64_t size = 0;
  std::int64_t write_time = 0;
  std::string date_taken;  // "YYYY:MM:DD HH:MM:SS" (sorts as text); empty until it was read
  bool shown = false;      // shown in the current round of a shuffle
  bool fresh = false;      // found since an earlier run and not shown yet

  bool operator==(const IndexedPhoto&) const = default;
};

// The photos of the saver's folders, in natural path order (NaturalPathLess), with the state of
// the shuffle round.
struct LibraryIndex {
  std::vector<IndexedPhoto> photos;

  bool operator==(const LibraryIndex&) const = default;
};

// The index after a walk of the folders found `files` (in any order): a file whose size and time
// are unchanged keeps what was known of it, a new or changed one is known afresh (its date to be
// read again) and, where an earlier index existed at all, is fresh; files no longer found go.
LibraryIndex MergeFound(const LibraryIndex& earlier, std::vector<FoundFile> files);

}  // namespace saver
