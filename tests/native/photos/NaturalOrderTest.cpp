#include "photos/NaturalOrder.h"

#include <gtest/gtest.h>

#include <string_view>

namespace saver {
namespace {

struct OrderCase {
  std::string_view before, after;
};

TEST(NaturalOrderTest, NamesCompareDigitRunsByValueAndLettersWithoutCase) {
  const OrderCase cases[] = {
      {"IMG_2.jpg", "IMG_10.jpg"},
      {"img_9.jpg", "IMG_10.jpg"},
      {"a.jpg", "a1.jpg"},
      {"IMG_2.jpg", "img_2.jpg"},  // equal but for case: by their bytes
      {"a01", "a1"},               // equal but for the zero: by their bytes
      {"x99999999999999999999", "x100000000000000000000"},  // longer than any integer
      {"Beach", "beach 2"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(NaturalLess(c.before, c.after)) << c.before << " < " << c.after;
    EXPECT_FALSE(NaturalLess(c.after, c.before)) << c.after << " < " << c.before;
  }
  EXPECT_FALSE(NaturalLess("same", "same"));
}

TEST(NaturalOrderTest, PathsGoByFolderFirst) {
  const OrderCase cases[] = {
      {"Photos/z.jpg", "Photos/Beach/a.jpg"},  // a folder's own photos before those below it
      {"Trip 2/z.jpg", "Trip 10/a.jpg"},
      {"C:\\Fotos\\IMG_9.jpg", "C:\\Fotos\\IMG_10.jpg"},
      {"A/img_1.jpg", "a/IMG_1.jpg"},  // equal but for case: by their bytes
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(NaturalPathLess(c.before, c.after)) << c.before << " < " << c.after;
    EXPECT_FALSE(NaturalPathLess(c.after, c.before)) << c.after << " < " << c.before;
  }
}

}  // namespace
}  // namespace saver
