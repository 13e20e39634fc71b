/*
 * Tests MergeFound, which joins an earlier LibraryIndex with the files a walk found. Unchanged
 * files keep their known date and shown flag. Changed and new files start with no date, not shown
 * and fresh. Files no longer found drop out, and the result is in natural path order. On a first
 * walk from an empty index, nothing is marked fresh.
 */
#include "photos/LibraryIndex.h"

#include <gtest/gtest.h>

namespace saver {
namespace {

// An entry of an earlier index, never fresh.
IndexedPhoto Known(std::string path, std::uint64_t size, std::int64_t time, std::string date, bool shown) {
  return {std::move(path), size, time, std::move(date), shown, false};
}

TEST(LibraryIndexTest, AWalkKeepsWhatIsKnownOfUnchangedFilesAndLearnsTheRestAfresh) {
  const LibraryIndex earlier{{
      Known("P/IMG_1.jpg", 100, 5, "2021:01:01 10:00:00", true),
      Known("P/IMG_2.jpg", 200, 6, "2021:01:02 10:00:00", false),  // edited in place below
      Known("P/IMG_3.jpg", 300, 7, "2021:01:03 10:00:00", true),   // deleted below
  }};
  // IMG_2 keeps its size of 200 but its time goes from 6 to 8, so it is learned afresh. IMG_10
  // sorts after IMG_2 because digit runs compare by value.
  const LibraryIndex merged = MergeFound(earlier, {
                                                      {"P/IMG_10.jpg", 50, 9},  // new
                                                      {"P/IMG_2.jpg", 200, 8},
                                                      {"P/IMG_1.jpg", 100, 5},
                                                  });
  const LibraryIndex expected{{
      Known("P/IMG_1.jpg", 100, 5, "2021:01:01 10:00:00", true),
      {"P/IMG_2.jpg", 200, 8, "", false, true},
      {"P/IMG_10.jpg", 50, 9, "", false, true},
  }};
  EXPECT_EQ(merged, expected);
}

TEST(LibraryIndexTest, TheFirstWalkFindsNothingFresh) {
  const LibraryIndex merged = MergeFound({}, {{"b.jpg", 1, 1}, {"a.jpg", 2, 2}});
  // Two files found with no earlier index are both kept, sorted by path, so a.jpg comes first.
  ASSERT_EQ(merged.photos.size(), 2u);
  EXPECT_EQ(merged.photos[0].path, "a.jpg");
  EXPECT_FALSE(merged.photos[0].fresh);
  EXPECT_FALSE(merged.photos[1].fresh);
}

}  // namespace
}  // namespace saver
