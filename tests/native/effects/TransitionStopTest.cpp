// A stop ends every transition at its next wait or sleep: whatever the screen showed then is what
// it shows afterwards, the effect waits no more and releases what it held. The unpaced 4 x 4
// dissolve, which never waits, has its own test in DissolvesTest.
#include <gtest/gtest.h>

#include <string>

#include "EffectFixture.h"
#include "effects/EffectTable.h"

namespace saver::testing {
namespace {

constexpr int kPace = 700;

void RunWith(EffectRun& run, CPacer& pacer, int effect) {
  run.surface.RecordFrames(Rect{});  // the pacer looks on the call that stops, and at the end
  CTransition transition(effect, {run.target, std::nullopt}, run.surface, pacer, run.messages);
  Point point{run.target.left, run.target.top};
  transition.ImageEffects(point, kPace, 0, 0);
}

// How many waits and sleeps the effect makes when nobody stops it.
int CallsUndisturbed(int effect, Size size) {
  EffectRun run(size.width, size.height);
  LookingPacer pacer(run, {}, -1);
  RunWith(run, pacer, effect);
  return pacer.Calls();
}

class TransitionStopTest : public ::testing::TestWithParam<int> {};

TEST_P(TransitionStopTest, NothingIsDrawnAfterTheWaitThatSeesTheStop) {
  const int effect = GetParam();
  // Wide enough for the column rolls, which wait once every 50 or 75 lines drawn.
  for (const Size size : {Size{120, 90}, Size{45, 130}}) {
    const int calls = CallsUndisturbed(effect, size);
    ASSERT_GT(calls, 1) << "effect " << effect << " never waits";
    for (const int stop_at : {0, calls / 2, calls - 1}) {
      SCOPED_TRACE(::testing::Message() << "effect " << effect << ", " << size.width << " x " << size.height
                                        << ", stop on call " << stop_at << " of " << calls);
      EffectRun run(size.width, size.height);
      LookingPacer pacer(run, {stop_at}, stop_at);  // the target as it was when the stop came
      RunWith(run, pacer, effect);
      ASSERT_EQ(pacer.seen.size(), 1u);
      EXPECT_EQ(run.TargetNow(), pacer.seen.front());
      EXPECT_EQ(pacer.CallsAfterStop(), 0);
      EXPECT_EQ(pacer.Calls(), stop_at + 1);
      EXPECT_FALSE(run.surface.SnapshotHeld());
      EXPECT_EQ(run.ChangedOutsideTarget(), 0);
      // Stopped on its first wait, no effect has reached its last frame yet.
      if (stop_at == 0) {
        EXPECT_NE(run.TargetNow(), effect == 65 ? CPixelBuffer(size.width, size.height) : run.NewPicture());
      }
    }
  }
}

std::vector<int> PacedEffects() {
  std::vector<int> numbers;
  for (const EffectEntry& entry : EffectCatalogue())
    if (entry.number != 5) numbers.push_back(entry.number);
  return numbers;
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, TransitionStopTest, ::testing::ValuesIn(PacedEffects()),
                         [](const ::testing::TestParamInfo<int>& info) { return "Effect" + std::to_string(info.param); });

}  // namespace
}  // namespace saver::testing
