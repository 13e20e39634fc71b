#include <gtest/gtest.h>

#include <optional>

#include "effects/TransitionTiming.h"

namespace saver {
namespace {

// Lengths the waits of an effect add up to, counted by hand from the effect's steps on a 40 x 30
// target: a wait PacedWait(a, d) lasts (d - a) / 100 ms.
struct TimingCase {
  const char* what;
  int effect;
  int pace;
  double milliseconds;
};

class TransitionTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(TransitionTimingTest, AddsUpTheWaitsOfEveryStep) {
  const TimingCase& c = GetParam();
  const std::optional<double> length = TransitionMilliseconds(c.effect, {40, 30}, c.pace);
  ASSERT_TRUE(length.has_value());
  EXPECT_NEAR(*length, c.milliseconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, TransitionTimingTest,
    ::testing::Values(
        // j = 0 ... h, one wait of (1000 - a) / 100 each.
        TimingCase{"slide in from the top", 21, 0, 31 * 10.0},
        TimingCase{"slide in from the right", 23, 500, 41 * 5.0},
        // One wait per 8 x 8 block: 5 x 4 blocks.
        TimingCase{"dissolve in 8 x 8 blocks", 6, 0, 20 * 10.0},
        // t = 0 ... 20, five PacedWait(2a, 3000) each.
        TimingCase{"growing squares", 79, 1000, 21 * 5 * 10.0},
        // Levels 0 ... 255, level L drawn L * (11 - trunc(a / 100)) ms after the start.
        TimingCase{"fade in from black", 4, 500, 255 * 6.0},
        // White over black: 255 passes, each ended by a wait.
        TimingCase{"colour morph", 66, 0, 255 * 10.0},
        // No wait at all: drawn as fast as the machine draws.
        TimingCase{"dissolve in 4 x 4 blocks", 5, 0, 0.0}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return "effect_" + std::to_string(info.param.effect); });

TEST(TransitionTiming, AWaitThatNeverEndsGivesNoLength) {
  // A pace above d wraps the poll count: the wait lasts until the stop.
  EXPECT_FALSE(TransitionMilliseconds(21, {40, 30}, 1001).has_value());
  EXPECT_FALSE(TransitionMilliseconds(88, {40, 30}, 0).has_value());
}

TEST(TransitionTiming, FindsThePaceThatLastsTheWantedTime) {
  // 31 waits of 20 ms: (1000 - a) / 100 = 20.
  const std::optional<TransitionPace> slide = PaceLasting(21, {40, 30}, 620.0);
  ASSERT_TRUE(slide.has_value());
  EXPECT_EQ(slide->pace, -1000);
  EXPECT_DOUBLE_EQ(slide->milliseconds, 620.0);
  // Fades move in steps of 255 ms: 1500 ms is nearest to 6 ms a level (1530 ms).
  const std::optional<TransitionPace> fade = PaceLasting(4, {40, 30}, 1500.0);
  ASSERT_TRUE(fade.has_value());
  EXPECT_DOUBLE_EQ(fade->milliseconds, 1530.0);
  EXPECT_DOUBLE_EQ(*TransitionMilliseconds(4, {40, 30}, fade->pace), 1530.0);
}

TEST(TransitionTiming, AnEffectThatNeverWaitsHasNoPace) { EXPECT_FALSE(PaceLasting(5, {40, 30}, 1500.0).has_value()); }

TEST(TransitionTiming, TooShortAtTheSlowestPaceGivesTheSlowest) {
  const std::optional<TransitionPace> slide = PaceLasting(21, {4, 3}, 1e9);
  ASSERT_TRUE(slide.has_value());
  EXPECT_EQ(slide->pace, kSlowestPace);
}

}  // namespace
}  // namespace saver
