/*
 * Tests the photo orders. The Shuffle, Newest and Name settings go to their names and back.
 * NextShuffled picks each photo once per round and keeps the round in the index, so the round
 * survives a write and read of the index file, and new photos found by MergeFound come first.
 * ListedOrder sorts by date taken or by name. Photos builds an index of count photos named p0.jpg
 * upwards.
 */
#include "photos/PhotoOrder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "photos/IndexFile.h"

namespace saver {
namespace {

LibraryIndex Photos(int count) {
  LibraryIndex index;
  // Every photo has size 1, time 1 and no date, and none is shown or fresh.
  for (int i = 0; i < count; ++i) index.photos.push_back({"p" + std::to_string(i).append(".jpg"), 1, 1, {}, false, false});
  return index;
}

TEST(PhotoOrderTest, OrdersGoByTheirSettingNames) {
  for (PhotoOrder order : {PhotoOrder::Shuffle, PhotoOrder::Newest, PhotoOrder::Name}) {
    EXPECT_EQ(PhotoOrderNamed(NameOfPhotoOrder(order)), order);
  }
  // Names are matched exactly, so the enum's own spelling and the empty string give nullopt.
  EXPECT_EQ(PhotoOrderNamed("Shuffle"), std::nullopt);
  EXPECT_EQ(PhotoOrderNamed(""), std::nullopt);
}

TEST(PhotoOrderTest, AShuffleShowsEveryPhotoOnceBeforeAnyRepeats) {
  LibraryIndex index = Photos(7);
  std::mt19937 random(3);
  std::optional<std::size_t> last;
  for (int round = 0; round < 4; ++round) {
    std::set<std::size_t> seen;
    for (int i = 0; i < 7; ++i) {
      // The previous pick is passed in, so a new round does not begin with the photo that ended
      // the last one.
      const auto next = NextShuffled(index, random, last);
      ASSERT_TRUE(next);
      // Only the first pick of a round after the first could repeat the previous photo, so only
      // there is it compared.
      if (i == 0 && last) {
        EXPECT_NE(*next, *last) << "a round begins with the photo the last one ended with";
      }
      EXPECT_TRUE(seen.insert(*next).second) << "photo " << *next << " twice in round " << round;
      last = next;
    }
  }
}

TEST(PhotoOrderTest, TheRoundGoesOnAcrossRunsAndNewPhotosComeFirst) {
  LibraryIndex index = Photos(6);
  std::mt19937 first_run(1);
  std::set<std::size_t> seen;
  // Three of six photos are shown. The marks NextShuffled leaves in the index are what the next
  // run must read back.
  for (int i = 0; i < 3; ++i) seen.insert(*NextShuffled(index, first_run, std::nullopt));

  // The next run reads the round back from the index file, with two photos added meanwhile.
  LibraryIndex next_run = *ReadIndexFile(IndexFileBytes(index));
  std::vector<FoundFile> found;
  for (const IndexedPhoto& photo : next_run.photos) found.push_back({photo.path, photo.size, photo.write_time});
  found.push_back({"p10.jpg", 1, 1});
  found.push_back({"p11.jpg", 1, 1});
  // MergeFound keeps the six unchanged photos with what is known of them and adds p10 and p11 as
  // fresh.
  next_run = MergeFound(next_run, found);

  std::mt19937 second_run(2);
  std::set<std::string> added;
  // The two fresh photos must be the first two picks of the new run.
  for (int i = 0; i < 2; ++i) added.insert(next_run.photos[*NextShuffled(next_run, second_run, std::nullopt)].path);
  EXPECT_EQ(added, (std::set<std::string>{"p10.jpg", "p11.jpg"}));
  std::set<std::string> rest;
  // Eight photos, three already shown in this round: after the two new ones, exactly three unshown
  // photos remain, so these picks must be them.
  for (int i = 0; i < 3; ++i) rest.insert(next_run.photos[*NextShuffled(next_run, second_run, std::nullopt)].path);
  for (std::size_t shown : seen) EXPECT_EQ(rest.count(index.photos[shown].path), 0u) << "shown again in the same round";
}

TEST(PhotoOrderTest, AShuffleOfNothingGivesNothingAndOfOnePhotoGivesItAgain) {
  LibraryIndex none;
  std::mt19937 random(1);
  EXPECT_EQ(NextShuffled(none, random, std::nullopt), std::nullopt);
  LibraryIndex one = Photos(1);
  EXPECT_EQ(NextShuffled(one, random, std::nullopt), 0u);
  // With one photo, the photo just shown is given again rather than nothing.
  EXPECT_EQ(NextShuffled(one, random, 0u), 0u);
}

TEST(PhotoOrderTest, NewestGoesByDateTakenThenByName) {
  LibraryIndex index = Photos(4);
  index.photos[0].date_taken = "2020:05:01 10:00:00";
  index.photos[1].date_taken = "2024:01:01 09:00:00";
  index.photos[2].date_taken = "2020:05:01 10:00:00";
  index.photos[3].date_taken = "";  // not known: last
  // Photos 0 and 2 share a date, so their names (p0 before p2) settle them; photo 1 has the newest
  // date and photo 3 comes last.
  EXPECT_EQ(ListedOrder(index, PhotoOrder::Newest), (std::vector<std::size_t>{1, 0, 2, 3}));
  EXPECT_EQ(ListedOrder(index, PhotoOrder::Name), (std::vector<std::size_t>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace saver
