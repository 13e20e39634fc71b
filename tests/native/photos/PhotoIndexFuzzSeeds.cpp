// Writes the index fuzzer's seed corpus: index files of a few photos without their checksum,
// which the fuzzer seals itself.
#include <cstdio>
#include <fstream>
#include <string>

#include "photos/IndexFile.h"

// Takes the output folder as its only argument and exits with 2 on any other count.
int main(int argc, char** argv) {
  using namespace saver;
  if (argc != 2) {
    std::fprintf(stderr, "usage: photo_index_fuzz_seeds <folder>\n");
    return 2;
  }
  const LibraryIndex indexes[] = {
      {},
      {{{"\\\\?\\C:\\Fotos\\IMG_20230412_153012.jpg", 4812331, 133254000000000000, "2023:04:12 15:30:12", true, false},
        {"\\\\?\\C:\\Fotos\\IMG_20230412_153540.jpg", 5100002, 133254003000000000, "", false, true},
        {"\\\\?\\C:\\Fotos\\Ελλάδα\\DSC0001.JPG", 0, -3, "2019:07:01 08:00:00", false, false}}},
  };
  bool written = true;
  for (std::size_t i = 0; i < std::size(indexes); ++i) {
    std::vector<std::uint8_t> bytes = IndexFileBytes(indexes[i]);
    // Drops the four trailing checksum bytes, as the fuzzer seals each input itself.
    bytes.resize(bytes.size() - 4);
    // Files are named index0, index1 and so on, after their place in the array.
    std::ofstream out(std::string(argv[1]) + "/index" + std::to_string(i), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write makes the result 1; later files are still written.
    written = written && static_cast<bool>(out);
  }
  return written ? 0 : 1;
}
