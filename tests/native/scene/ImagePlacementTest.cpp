/*
 * Tests the placement helpers. TargetSize picks the size a picture is drawn at from fit-to-screen,
 * keep-aspect and the explicit size, with {0, 0} meaning the natural size. DrawRandomEffect and
 * ApplyEffectChoice draw a transition from the seed sources. PlacementRect clips a picture's
 * rectangle, and reports the offsets cut off, for transitions drawn from the screen edge. Clocks
 * builds seed sources that return fixed values, so every draw can be repeated.
 */
#include "scene/ImagePlacement.h"

#include <gtest/gtest.h>

#include <set>

#include "base/RandomSeed.h"
#include "scene/ImageItem.h"

namespace saver {
namespace {

constexpr Size kScreen{1024, 768};

TEST(TargetSizeTest, FollowsFitToScreenThenTheExplicitSize) {
  struct Case {
    const char* name;
    Size natural;
    std::uint32_t fit, keep_aspect;
    Size explicit_size;
    Size expected;
  };
  // Worked examples of the aspect fit on 1024 x 768: 800 x 300 is limited by width, giving 300 *
  // 1024 / 800 = 384 high. 500 x 1536 is limited by height, giving 500 * 768 / 1536 = 250 wide.
  // 333 x 1000 gives 333 * 768 / 1000 = 255.7, truncated to 255.
  const Case cases[] = {
      {"aspect fit enlarges", {400, 300}, 1, 1, {0, 0}, {1024, 768}},
      {"aspect fit of a wide picture", {800, 300}, 1, 1, {0, 0}, {1024, 384}},
      {"aspect fit shrinks a tall one", {500, 1536}, 1, 1, {0, 0}, {250, 768}},
      {"aspect fit truncates", {333, 1000}, 1, 1, {0, 0}, {255, 768}},
      {"fit without aspect is the screen", {10, 700}, 1, 0, {0, 0}, {1024, 768}},
      {"fit wins over an explicit size", {10, 10}, 1, 0, {50, 60}, {1024, 768}},
      {"explicit size", {640, 480}, 0, 0, {320, 200}, {320, 200}},
      {"one explicit side is used as it is", {640, 480}, 0, 0, {0, 200}, {0, 200}},
      {"keep aspect alone changes nothing", {640, 480}, 0, 1, {0, 0}, {0, 0}},
      {"natural size", {640, 480}, 0, 0, {0, 0}, {0, 0}},
      {"empty picture fitted keeps its own size", {0, 0}, 1, 1, {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    CImageItem image;
    image.natural_width = c.natural.width;
    image.natural_height = c.natural.height;
    image.fit_to_screen = c.fit;
    image.keep_aspect = c.keep_aspect;
    image.explicit_width = c.explicit_size.width;
    image.explicit_height = c.explicit_size.height;
    // Each case's name is streamed into its failure message.
    EXPECT_EQ(TargetSize(image, kScreen), c.expected) << c.name;
  }
}

TEST(TargetSizeTest, TextIsAlwaysShownAtItsRenderedSize) {
  CImageItem text;
  text.kind = CImageItem::kKindText;
  text.natural_width = 40;
  text.natural_height = 12;
  text.fit_to_screen = 1;
  text.explicit_width = 300;
  // Text keeps {0, 0}, its rendered size, even with fit-to-screen and an explicit width set.
  EXPECT_EQ(TargetSize(text, kScreen), Size{});
}

TEST(TargetSizeTest, AspectFitOfAnEmptyScreenIsTheNaturalSize) {
  // A screen with a zero side gives {0, 0}, the natural size, whatever the picture.
  EXPECT_EQ(AspectFit({400, 300}, {0, 0}), Size{});
  EXPECT_EQ(AspectFit({400, 300}, {1024, 0}), Size{});
}

RandomSeedSources Clocks(std::uint32_t tick, std::uint32_t ms) {
  // The tick and millisecond sources return the given values, and the third source returns 0.
  return {[tick] { return tick; }, [ms] { return ms; }, [] { return std::int32_t{0}; }};
}

TEST(EffectChoiceTest, DrawsEveryTransitionAndNothingElse) {
  std::set<int> drawn;
  for (std::uint32_t tick = 0; tick < 20000; tick += 3) {
    // Multiplying by 2654435761 spreads the ticks over the 32-bit range, wrapping as it goes. Over
    // the 6667 draws, every effect from kFirstEffect to kLastEffect must appear.
    const int effect = DrawRandomEffect(Clocks(tick * 2654435761u, tick % 1000));
    ASSERT_GE(effect, kFirstEffect);
    ASSERT_LE(effect, kLastEffect);
    drawn.insert(effect);
  }
  EXPECT_EQ(drawn.size(), static_cast<std::size_t>(kLastEffect - kFirstEffect + 1));
}

TEST(EffectChoiceTest, OnlyEffectThreeIsReplacedAndTheDrawStays) {
  const auto sources = Clocks(4242, 17);
  // Only kEffectRandom is replaced; every effect listed here stays as it is.
  for (int effect : {0, 1, 2, 4, 30, 65, 87}) {
    CPathProperty placement;
    placement.effect_number = effect;
    ApplyEffectChoice(placement, sources);
    EXPECT_EQ(placement.effect_number, effect);
  }
  CPathProperty placement;
  placement.effect_number = kEffectRandom;
  ApplyEffectChoice(placement, sources);
  const int drawn = placement.effect_number;
  EXPECT_EQ(drawn, DrawRandomEffect(sources));
  // The drawn value is no longer kEffectRandom, so a second call with other clocks leaves it
  // unchanged.
  ApplyEffectChoice(placement, Clocks(1, 2));  // kept for later shows
  EXPECT_EQ(placement.effect_number, drawn);
}

TEST(PlacementRectTest, ClipsForTransitionsThatDrawFromTheScreenEdge) {
  struct Case {
    int effect;
    Point position;
    Rect expected;
    Point offsets;
  };
  // For a 200 x 100 picture: effect 10 at (-50, 10) has 50 columns off screen, so its rect starts
  // at x 0, ends at 150, and the offsets record 50. Effects 4, 65, 0 and 2 give the whole picture
  // at the origin, with no clipping, even at (900, 900).
  const Case cases[] = {
      {10, {-50, 10}, {0, 10, 150, 110}, {50, 0}},
      {10, {974, 700}, {974, 700, 1024, 768}, {0, 0}},
      {87, {-250, 0}, {}, {250, 0}},  // nothing of it on the screen
      {4, {-50, 10}, {0, 0, 200, 100}, {0, 0}},
      {65, {-50, 10}, {0, 0, 200, 100}, {0, 0}},
      {0, {-50, 10}, {0, 0, 200, 100}, {0, 0}},
      {2, {900, 900}, {0, 0, 200, 100}, {0, 0}},
  };
  for (const Case& c : cases) {
    // The offsets start at -1 so a call that leaves them untouched is caught. They are checked
    // only when the rect is not empty.
    Point offsets{-1, -1};
    EXPECT_EQ(PlacementRect({200, 100}, c.effect, c.position, kScreen, offsets), c.expected) << c.effect;
    if (!c.expected.IsEmpty()) {
      EXPECT_EQ(offsets, c.offsets) << c.effect;
    }
  }
}

}  // namespace
}  // namespace saver
