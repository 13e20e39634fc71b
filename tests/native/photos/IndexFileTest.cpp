/*
 * Tests the index file format through IndexFileBytes and ReadIndexFile. A written LibraryIndex
 * reads back equal, whether it is empty or not. Damaged, foreign and malformed files read back as
 * nullopt. Sealed appends a CRC-32 of a body and Body strips those four bytes, so the hand-made
 * malformed cases carry a valid checksum and only the reader's own layout checks can reject them.
 */
#include "photos/IndexFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>

namespace saver {
namespace {

// The sample covers non-ASCII paths (Greek, Cyrillic and an emoji), a negative write time, an
// empty date and both flag values. The first two photos are in name order, which the out-of-order
// case below swaps.
LibraryIndex SampleIndex() {
  return {{
      {"C:\\Fotos\\Ελλάδα\\IMG_20230412_153012.jpg", 4'812'331, 133'254'000'000'000'000, "2023:04:12 15:30:12", true, false},
      {"C:\\Fotos\\Ελλάδα\\IMG_20230412_153540.jpg", 5'100'002, -3, "", false, true},
      {"C:\\Fotos\\Отпуск 😀\\DSC0001.JPG", 0, 0, "2019:07:01 08:00:00", false, false},
  }};
}

// The body of an index file with a valid checksum, so that a reader must judge the layout itself.
std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> body) {
  // zlib's CRC-32 starts from 0 and runs over the whole body; the loop then appends it lowest byte
  // first.
  const auto checksum = static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
  for (int shift = 0; shift < 32; shift += 8) body.push_back(static_cast<std::uint8_t>(checksum >> shift));
  return body;
}

std::vector<std::uint8_t> Body(std::vector<std::uint8_t> file) {
  file.resize(file.size() - 4);
  return file;
}

TEST(IndexFileTest, AnIndexComesBackAsItWasWritten) {
  const LibraryIndex index = SampleIndex();
  EXPECT_EQ(ReadIndexFile(IndexFileBytes(index)), index);
  EXPECT_EQ(ReadIndexFile(IndexFileBytes({})), LibraryIndex{});
}

TEST(IndexFileTest, ADamagedOrForeignFileIsNotTrusted) {
  const std::vector<std::uint8_t> good = IndexFileBytes(SampleIndex());
  // The first eight bytes of a real file serve as the start of each hand-made case, so those cases
  // differ only in the bytes that follow.
  const std::vector<std::uint8_t> header(good.begin(), good.begin() + 8);
  struct Case {
    const char* what;
    std::function<std::vector<std::uint8_t>()> bytes;
  };
  const Case cases[] = {
      {"empty", [] { return std::vector<std::uint8_t>{}; }},
      {"another program's file", [] { return Sealed({'P', 'K', 3, 4, 0, 0, 0, 0, 0}); }},
      {"a byte changed", [&] { auto b = good; b[20] ^= 0x40; return b; }},
      {"cut short", [&] { auto b = Body(good); b.resize(b.size() - 3); return Sealed(b); }},
      {"a byte too many", [&] { auto b = Body(good); b.push_back(0); return Sealed(b); }},
      {"more photos than bytes", [&] { auto b = header; b.insert(b.end(), {0xFF, 0xFF, 0xFF, 0x7F}); return Sealed(b); }},
      {"a path sharing more than the one before", [&] { auto b = header; b.insert(b.end(), {1, 5, 1, 'a', 0, 0, 0, 0}); return Sealed(b); }},
      {"unknown flags", [&] { auto b = header; b.insert(b.end(), {1, 0, 1, 'a', 0, 0, 0, 4}); return Sealed(b); }},
      {"photos out of order", [&] {
         // The swapped pair is written and sealed by IndexFileBytes itself, so the reader must
         // reject it for its order alone.
         const LibraryIndex reversed{{SampleIndex().photos[1], SampleIndex().photos[0]}};
         return IndexFileBytes(reversed);
       }},
  };
  // Each case's name is streamed into its failure message.
  for (const Case& c : cases) EXPECT_EQ(ReadIndexFile(c.bytes()), std::nullopt) << c.what;

  // The hand-made layout of the cases above, with nothing wrong in it, is read.
  auto plain = header;
  // One photo with path "a" and zeros after it. Above, the same bytes with the second byte set to
  // 5 or the last byte set to 4 are rejected.
  plain.insert(plain.end(), {1, 0, 1, 'a', 0, 0, 0, 0});
  const LibraryIndex one{{{"a", 0, 0, "", false, false}}};
  EXPECT_EQ(ReadIndexFile(Sealed(plain)), one);
}

}  // namespace
}  // namespace saver
