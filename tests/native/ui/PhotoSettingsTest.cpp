/*
 * Checks that JudgePhotoSettings turns stored photo values into settings. It falls back to
 * kDefaults when nothing is stored, takes values within their ranges and drops or clamps the rest,
 * and StoredValuesOf reads back unchanged.
 */
#include "ui/PhotoSettings.h"

#include <gtest/gtest.h>

namespace saver {
namespace {

const LivePhotoDefaults kDefaults{{"%USERPROFILE%\\Pictures", "D:\\Фото"}, PhotoOrder::Newest, 8};

TEST(PhotoSettingsTest, NothingStoredGivesTheSaversDefaults) {
  const PhotoSettings settings = JudgePhotoSettings({}, kDefaults);
  EXPECT_EQ(settings, (PhotoSettings{kDefaults.folders, true, PhotoOrder::Newest, 8, PhotoCaption::None, false}));
}

TEST(PhotoSettingsTest, StoredValuesAreTakenWithinTheirRanges) {
  struct Case {
    const char* what;
    StoredPhotoValues stored;
    PhotoSettings expected;
  };
  const std::vector<std::string> mine = {"E:\\Ελλάδα 2023"};
  const PhotoSettings defaults = JudgePhotoSettings({}, kDefaults);
  // Copies the judged defaults and applies one change, so each expectation differs from the
  // defaults in a single field.
  auto with = [&](auto change) {
    PhotoSettings settings = defaults;
    change(settings);
    return settings;
  };
  // Stored entries run folders, subfolders, order, seconds, caption, background. A {} entry leaves
  // that value at its default, but an explicitly empty folder list clears the folders. Subfolders
  // 0 turns them off while 5 is ignored, and seconds 0 keeps 8.
  const Case cases[] = {
      {"every value", {mine, 0u, "name", 12u, 2u, 1u}, {mine, false, PhotoOrder::Name, 12, PhotoCaption::DateAndFolder, true}},
      {"no folders left", {std::vector<std::string>{}, {}, {}, {}, {}, {}}, with([](auto& s) { s.folders.clear(); })},
      {"an order of another saver", {{}, {}, "random", {}, {}, {}}, defaults},
      {"seconds 0: the saver's own", {{}, {}, {}, 0u, {}, {}}, defaults},
      {"seconds beyond a day", {{}, {}, {}, 1000000u, {}, {}}, with([](auto& s) { s.seconds = kLongestPhotoSeconds; })},
      {"an unknown caption", {{}, {}, {}, {}, 7u, {}}, defaults},
      {"an unknown background", {{}, {}, {}, {}, {}, 2u}, defaults},
      {"subfolders other than 0", {{}, 5u, {}, {}, {}, {}}, defaults},
  };
  for (const Case& c : cases) EXPECT_EQ(JudgePhotoSettings(c.stored, kDefaults), c.expected) << c.what;
}

TEST(PhotoSettingsTest, WhatOkStoresReadsBackAsItWas) {
  const PhotoSettings settings{{"C:\\Fotos", "\\\\nas\\photos"}, false, PhotoOrder::Name, 30, PhotoCaption::Date, true};
  EXPECT_EQ(JudgePhotoSettings(StoredValuesOf(settings), kDefaults), settings);
}

}  // namespace
}  // namespace saver
