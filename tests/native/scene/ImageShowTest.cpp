// Showing, hiding, moving and typing out images through the three image actions, on a screen in
// memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ImageActionFixtures.h"
#include "MemoryStage.h"
#include "effects/MemorySurface.h"
#include "imaging/ImageRGB.h"
#include "imaging/KeyedDraw.h"
#include "imaging/PictureWriters.h"
#include "scene/HideImageItem.h"
#include "scene/ImageItem.h"
#include "scene/ImageShowState.h"
#include "scene/LineItem.h"
#include "scene/MoveImageItem.h"
#include "scene/ShowImageItem.h"

namespace saver {
namespace {

using testing_support::MemoryStage;
using testing_support::StageRuntime;
using namespace testing_support;  // the shared pictures, actions and comparisons

// All sizes and positions below assume this 40 x 30 screen, except in the narrow fit cases.
constexpr Size kScreen{40, 30};
constexpr std::uint32_t kWindowBackground = 0x00302010;

// A text item drawn in 0x000000FF on 0x0000FF00. An opaque value of 0, as in the keyed tests,
// shows what lies beneath through the key colour.
std::unique_ptr<CImageItem> Text(std::string text, std::uint32_t opaque, std::uint32_t format = 0) {
  auto image = std::make_unique<CImageItem>();
  image->kind = CImageItem::kKindText;
  image->text = std::move(text);
  image->opaque = opaque;
  image->text_format = format;
  image->text_colour = 0x000000FF;
  image->background_colour = 0x0000FF00;
  return image;
}

// The expected screen for keyed text: the rendered text is drawn over a copy of the screen, with
// its kTextKeyColor pixels left out.
CPixelBuffer Keyed(CPixelBuffer screen, const CPixelBuffer& text, Point at) {
  DrawKeyed(screen, text, at, kTextKeyColor);
  return screen;
}

TEST(ShowImageTest, PlacesThePictureByCoordinateMode) {
  struct Case {
    std::int32_t mode;
    Point expected;
  };
  // For the 8 x 6 picture: centred gives 20 - 4 = 16 and 15 - 3 = 12, and the far edge gives 32
  // and 24. The stored mode uses the action's own (11, -2), partly above the screen.
  const Case cases[] = {{kModeEdgeStart, {0, 0}}, {kModeCentre, {20 - 4, 15 - 3}},
                        {kModeEdgeEnd, {40 - 8, 30 - 6}}, {kModeStored, {11, -2}}};
  const CPixelBuffer picture = Pattern(8, 6, 1);
  for (const Case& c : cases) {
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    auto image = Picture(picture);
    auto show = ActionOn<CShowImageItem>(*image, {11, -2});
    // The case's mode goes to the first two entries; the last two stay stored.
    show->Prop().path.modes = {c.mode, c.mode, kModeStored, kModeStored};
    const CPixelBuffer before = stage.Pixels();
    Execute(*show, runtime);
    // Placed draws onto a copy of the earlier screen, so the comparison also covers clipping at
    // the top edge.
    EXPECT_EQ(Differences(stage.Pixels(), Placed(before, picture, c.expected)), 0) << c.mode;
    EXPECT_TRUE(stage.States().Image(*image).shown);
    EXPECT_TRUE(stage.messages.Empty());
  }
}

TEST(ShowImageTest, FitsThePictureToTheScreen) {
  struct Case {
    std::uint32_t keep_aspect;
    Size size;
    Point at;
  };
  // 8 x 6 on 40 x 30 keeps its shape exactly; on 40 x 20 it becomes 26 x 20, centred. Without
  // the proportions the picture takes the screen's size but stays at the path's start.
  const Case cases[] = {{0, {40, 30}, {5, 5}}, {1, {40, 30}, {0, 0}}};
  // On 40 x 20 the height limits the fit: 8 * 20 / 6 = 26.7, truncated to 26, and (40 - 26) / 2 =
  // 7.
  const Case narrow_cases[] = {{0, {40, 20}, {5, 5}}, {1, {26, 20}, {7, 0}}};
  const CPixelBuffer picture = Pattern(8, 6, 2);
  // Each screen size is paired with its own case list through a pointer, so both lists run through
  // one loop.
  for (const auto& [screen, list] : {std::pair{kScreen, &cases}, std::pair{Size{40, 20}, &narrow_cases}}) {
    for (const Case& c : *list) {
      MemoryStage stage(screen, kWindowBackground);
      StageRuntime runtime(stage);
      auto image = Picture(picture);
      image->fit_to_screen = 1;
      image->keep_aspect = c.keep_aspect;
      auto show = ActionOn<CShowImageItem>(*image, {5, 5});
      const CPixelBuffer before = stage.Pixels();
      Execute(*show, runtime);
      CImageRGB reference;
      CMessageLog ignored;
      // The reference loads the same bytes at the expected size through CImageRGB, so the
      // comparison follows that class's resize rather than a fixed pixel recipe.
      ASSERT_EQ(reference.LoadImageResized(image->data.PlainCopy(), c.size.width, c.size.height, ignored),
                CImageRGB::LoadResult::Loaded);
      EXPECT_EQ(Differences(stage.Pixels(), Placed(before, *reference.Resized(), c.at)), 0)
          << screen.height << " keep " << c.keep_aspect;
      // Fitting with the proportions centres the picture for the rest of the show; the stored
      // path keeps its modes.
      const CPathProperty& path = stage.States().Action(show->Prop()).path;
      const bool centred = path.modes[0] == kModeCentre && path.modes[1] == kModeCentre;
      EXPECT_EQ(centred, c.keep_aspect != 0);
      // The item's own path keeps its stored modes; only the show state kept by the stage is
      // centred.
      EXPECT_EQ(show->Prop().path.modes[0], kModeStored);
    }
  }
}

TEST(ShowImageTest, PicturesThatCannotBeMadeAreSkippedWithTheirMessages) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    Size explicit_size;
    std::vector<std::string> last_messages;
  };
  const std::vector<std::uint8_t> bmp = EncodeBmp(Pattern(8, 6, 3));
  // Each case ends with the loader's message and then the skip message; any earlier messages are
  // not compared.
  const Case cases[] = {
      {"zero width", bmp, {0, 200}, {"CImageRGB::GetImage ResizeImage failed", "Image conversion failed, skipping this image"}},
      {"damaged", {'B', 'M', 1, 2, 3}, {0, 0}, {"CImageRGB::GetImage - LoadImage failed", "Image conversion failed, skipping this image"}},
      {"empty", {}, {0, 0}, {"CImageRGB::GetImage - LoadImage failed", "Image conversion failed, skipping this image"}},
  };
  for (const Case& c : cases) {
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    auto image = Picture(Pattern(8, 6, 3));
    image->data = c.data;
    image->explicit_width = c.explicit_size.width;
    image->explicit_height = c.explicit_size.height;
    auto show = ActionOn<CShowImageItem>(*image, {1, 1});
    const CPixelBuffer before = stage.Pixels();
    int index = 0;
    // Execute still returns 1 for a picture that is skipped, and the screen and the shown flag are
    // left as they were.
    EXPECT_EQ(show->Execute(runtime, index), 1) << c.name;
    EXPECT_EQ(Differences(stage.Pixels(), before), 0) << c.name;
    EXPECT_FALSE(stage.States().Image(*image).shown) << c.name;
    // At least two messages must exist before the last two can be taken.
    ASSERT_GE(stage.messages.Entries().size(), 2u) << c.name;
    const std::vector<std::string> texts = stage.messages.Texts();
    const std::vector<std::string> last(texts.end() - 2, texts.end());
    EXPECT_EQ(last, c.last_messages) << c.name;
  }
}

// Whatever the effect (but the fade to black, 65), the picture ends up where it was placed, cut by
// the screen's edges.
TEST(ShowImageTest, EveryEffectEndsWithThePictureInPlace) {
  const CPixelBuffer picture = Pattern(12, 9, 4);
  for (int effect : {0, 4, 10, 30, 40, 50, 70, 80}) {
    for (Point at : {Point{-3, 2}, Point{30, 25}, Point{5, 5}}) {
      MemoryStage stage(kScreen, kWindowBackground);
      StageRuntime runtime(stage);
      auto image = Picture(picture);
      auto show = ActionOn<CShowImageItem>(*image, at);
      show->Prop().path.effect_number = effect;
      const CPixelBuffer before = stage.Pixels();
      Execute(*show, runtime);
      // (-3, 2) and (30, 25) hang off the left edge and the lower right corner of the 40 x 30
      // screen, so clipping is compared as well.
      EXPECT_EQ(Differences(stage.Pixels(), Placed(before, picture, at)), 0)
          << "effect " << effect << " at " << at.x << "," << at.y;
    }
  }
}

// A runtime around another, as the saver window's is around the scene thread; the waits made
// through it rather than through the inner runtime are counted.
class WrappingRuntime final : public CSceneRuntime {
 public:
  explicit WrappingRuntime(CSceneRuntime& inner) : inner_(inner) {}

  bool StopRequested() const override { return inner_.StopRequested(); }
  void Sleep(std::uint32_t milliseconds) override { inner_.Sleep(milliseconds); }
  // Counts only the paced waits that pass through this wrapper; sleeps are forwarded without being
  // counted.
  void PacedWait(std::int32_t a, double k) override {
    ++forwarded_waits;
    inner_.PacedWait(a, k);
  }
  std::uint32_t TickCount() const override { return inner_.TickCount(); }
  const RandomSeedSources& SeedSources() const override { return inner_.SeedSources(); }
  void FillScreen(std::uint32_t colour, std::uint32_t raster_operation) override {
    inner_.FillScreen(colour, raster_operation);
  }
  void ArmLink(std::string link, int key_mode) override { inner_.ArmLink(std::move(link), key_mode); }
  CImageStage* Images() override { return inner_.Images(); }
  CPacer& Pacing() override { return inner_.Pacing(); }

  int forwarded_waits = 0;

 private:
  // Held by reference, so the inner runtime must outlive the wrapper.
  CSceneRuntime& inner_;
};

// A transition's waits reach the runtime that does them in one call, past any runtime around it.
TEST(ShowImageTest, TransitionWaitsGoStraightToTheInnerRuntime) {
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime inner(stage);
  WrappingRuntime runtime(inner);
  const CPixelBuffer picture = Pattern(12, 9, 5);
  auto image = Picture(picture);
  auto show = ActionOn<CShowImageItem>(*image, {5, 5});
  show->Prop().path.effect_number = 40;
  const CPixelBuffer before = stage.Pixels();
  Execute(*show, runtime);
  EXPECT_EQ(Differences(stage.Pixels(), Placed(before, picture, {5, 5})), 0);
  // The inner runtime did record waits, so the zero count below means they went around the
  // wrapper, not that none happened.
  EXPECT_FALSE(inner.paced_waits.empty());
  EXPECT_EQ(runtime.forwarded_waits, 0);
}

TEST(ShowImageTest, OpaqueTextIsRenderedAgainAtEveryShow) {
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  // Opaque text in format 2, shown twice at the same place, (4, 3).
  auto text = Text("Hi\r\nyou", 1, 2);
  auto show = ActionOn<CShowImageItem>(*text, {4, 3});
  Execute(*show, runtime);
  Execute(*show, runtime);
  // Two shows give two renders: nothing rendered is reused between shows.
  EXPECT_EQ(stage.renders, 2);
  // The reference render is made only after the count has been checked.
  const auto rendered = stage.RenderText(*text, {});
  ASSERT_TRUE(rendered);
  EXPECT_EQ(rendered->Width(), 18);  // three cells of 6, widened by 2 % and truncated
  MemoryStage reference(kScreen, kWindowBackground);
  reference.Screen().Draw(Layer::Screen, {4, 3}, *rendered);
  EXPECT_EQ(Differences(stage.Pixels(), reference.Pixels()), 0);
}

TEST(ShowImageTest, KeyedTextShowsThePictureThroughItsKeyColour) {
  const CPixelBuffer picture = Pattern(40, 30, 5);
  for (int effect : {0, 10, 40}) {
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    auto image = Picture(picture);
    auto text = Text("ab\r\nc", 0, 1);
    // The picture first fills the whole screen, so anything seen through the text's key colour is
    // the picture's own pixels.
    const auto show_picture = ActionOn<CShowImageItem>(*image, {0, 0});
    Execute(*show_picture, runtime);
    auto show_text = ActionOn<CShowImageItem>(*text, {7, 9});
    show_text->Prop().path.effect_number = effect;
    Execute(*show_text, runtime);
    // The expected screen is the picture with the rendered text keyed over it at (7, 9).
    const CPixelBuffer expected = Keyed(picture, *stage.RenderText(*text, {}), {7, 9});
    EXPECT_EQ(Differences(stage.Pixels(), expected), 0) << effect;
    EXPECT_EQ(stage.Pixels().PixelAt(7, 9), picture.PixelAt(7, 9)) << effect;  // key colour is see-through
    EXPECT_EQ(stage.Pixels().PixelAt(10, 10), 0x000000FFu) << effect;          // glyph of "a"
  }
}

TEST(HideImageTest, RestoresTheSavedBackgroundOnceOrErases) {
  struct Case {
    std::int32_t save_background;
    int effect;
  };
  const CPixelBuffer backdrop = Pattern(40, 30, 6);
  const CPixelBuffer picture = Pattern(10, 8, 7);
  // The four combinations of saving the background (1 or 0) and a transition (effect 0 or 40).
  for (const Case c : {Case{1, 0}, Case{1, 40}, Case{0, 0}, Case{0, 40}}) {
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
    auto image = Picture(picture);
    auto show = ActionOn<CShowImageItem>(*image, {6, 4});
    show->Prop().path.save_background = c.save_background;
    show->Prop().path.effect_number = c.effect;
    auto hide = ActionOn<CHideImageItem>(*image, {});
    Execute(*show, runtime);
    Execute(*hide, runtime);
    CPixelBuffer expected = backdrop;
    if (c.save_background == 0) {
      // Erasing fills the picture's place, or the whole screen after a transition.
      CMemorySurface canvas(std::move(expected));
      // Rect::FromSize(6, 4, 10, 8) covers x 6 to 15 and y 4 to 11: the 10 x 8 picture at the
      // place it was shown.
      canvas.Fill(Layer::Screen, c.effect == 0 ? Rect::FromSize(6, 4, 10, 8) : Rect::FromSize(0, 0, 40, 30), kWindowBackground);
      expected = std::move(canvas.MutablePixels(Layer::Screen));
    }
    EXPECT_EQ(Differences(stage.Pixels(), expected), 0) << c.save_background << " " << c.effect;
    EXPECT_FALSE(stage.States().Image(*image).shown);
    // A second hide finds the image hidden and leaves the screen alone.
    stage.Screen().Fill(Layer::Screen, Rect::FromSize(0, 0, 40, 30), 0x00123456);
    const CPixelBuffer repainted = stage.Pixels();
    Execute(*hide, runtime);
    EXPECT_EQ(Differences(stage.Pixels(), repainted), 0);
  }
}

// Erasing through an off-screen picture (NT 4 and older, Windows 2000 and XP) or directly (the
// other classes) paints the same pixels, also where the place hangs off the screen.
TEST(HideImageTest, EveryOperatingSystemClassErasesTheSamePixels) {
  const CPixelBuffer backdrop = Pattern(40, 30, 19);
  // One place lies inside the screen, one hangs off the top left, and one hangs off the bottom
  // right (35 + 10 > 40, 26 + 8 > 30).
  for (const Point at : {Point{6, 4}, Point{-4, -3}, Point{35, 26}}) {
    CMemorySurface expected(backdrop);
    expected.Fill(Layer::Screen, Rect::FromSize(at.x, at.y, 10, 8), kWindowBackground);
    // Classes 0 to 4 all run against the one expected screen built above.
    for (int operating_system_class = 0; operating_system_class <= 4; ++operating_system_class) {
      MemoryStage stage(kScreen, kWindowBackground);
      stage.operating_system_class = operating_system_class;
      StageRuntime runtime(stage);
      stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
      auto image = Picture(Pattern(10, 8, 20));
      const auto show = ActionOn<CShowImageItem>(*image, at);
      Execute(*show, runtime);
      Execute(*ActionOn<CHideImageItem>(*image, {}), runtime);
      EXPECT_EQ(Differences(stage.Pixels(), expected.Pixels(Layer::Screen)), 0) << operating_system_class << " at " << at.x;
    }
  }
}

// One move: the path's start and end, the step in each direction, and the free-movement flag and x
// limit. overlapping is false when a step is longer than the picture.
struct MoveCase {
  const char* name;
  Point start, end;
  Point step;
  std::int32_t free_movement = 0;
  std::int32_t limit_x = 0;
  bool overlapping = true;  // every step shorter than the picture
};

// The positions a move passes: the start, then one per Step up to the one that ends it.
std::vector<Point> PositionsOf(CPathProperty path, Size size, const ScreenMetrics& screen,
                               const RandomSeedSources& sources) {
  // Works on a copy of the path, so the action's own path is untouched. Each position is recorded
  // until Step reports the end, and the cap of 10000 makes a path that never ends still return.
  path.Compute(size, screen, sources);
  std::vector<Point> positions{{path.current_x, path.current_y}};
  bool end = false;
  while (!end && positions.size() < 10000) {
    end = path.Step();
    positions.push_back({path.current_x, path.current_y});
  }
  return positions;
}

// The jump's step of 15 is longer than the 10-pixel picture, so no two of its places overlap.
const MoveCase kMoves[] = {
    {"right", {0, 5}, {21, 5}, {4, 0}},
    {"left and up", {30, 20}, {2, 4}, {3, 0}},
    {"down", {12, 0}, {12, 20}, {5, 0}},
    {"free", {0, 0}, {0, 0}, {3, 2}, 1, 25},
    {"still", {9, 9}, {9, 9}, {4, 0}},
    {"jump", {0, 0}, {30, 0}, {15, 0}, 0, 0, false},
};

std::unique_ptr<CMoveImageItem> MoveAction(CImageItem& image, const MoveCase& c) {
  auto move = ActionOn<CMoveImageItem>(image, c.start, c.end);
  CPathProperty& path = move->Prop().path;
  path.step_x = c.step.x, path.step_y = c.step.y;
  path.free_movement = c.free_movement;
  path.limit_x = c.limit_x;
  return move;
}

// A step that leaves the old place entirely erases it instead, so only overlapping moves are here.
TEST(MoveImageTest, EndsWhereStepSaysAndLeavesNoTrailOnTheScreenCopy) {
  const CPixelBuffer backdrop = Pattern(40, 30, 8);
  const CPixelBuffer picture = Pattern(10, 8, 9);
  for (const MoveCase& c : kMoves) {
    if (!c.overlapping) continue;
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
    auto image = Picture(picture);
    auto move = MoveAction(*image, c);
    CPathProperty& path = move->Prop().path;
    path.step_delay = 90000;
    path.screen_copy_background = 1;
    // The positions are computed with the same metrics and seed sources the action uses, so they
    // match the positions the move passes.
    const std::vector<Point> positions = PositionsOf(path, {10, 8}, stage.Metrics(), runtime.SeedSources());
    Execute(*move, runtime);
    EXPECT_EQ(Differences(stage.Pixels(), Placed(backdrop, picture, positions.back())), 0) << c.name;
    // Every paced wait lasts step_delay, and there are two fewer waits than recorded positions.
    EXPECT_EQ(runtime.paced_waits, std::vector<std::int32_t>(positions.size() - 2, 90000)) << c.name;
    const CImageShowState& state = stage.States().Image(*image);
    EXPECT_EQ(state.placement.current_x, positions.back().x) << c.name;
    EXPECT_EQ(state.placement.current_y, positions.back().y) << c.name;
    // The screen copy is released once the move ends.
    EXPECT_TRUE(state.screen_copy.IsEmpty());
  }
}

// Without the screen copy, the places the picture left are filled with the window background;
// what it never covered keeps its pixels.
TEST(MoveImageTest, WithoutTheScreenCopyTheTrailIsTheWindowBackground) {
  const CPixelBuffer backdrop = Pattern(40, 30, 10);
  const CPixelBuffer picture = Pattern(10, 8, 11);
  for (const MoveCase& c : kMoves) {
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
    auto image = Picture(picture);
    auto move = MoveAction(*image, c);
    const std::vector<Point> positions = PositionsOf(move->Prop().path, {10, 8}, stage.Metrics(), runtime.SeedSources());
    Execute(*move, runtime);
    // last is the picture's final place; a pixel counts as covered if the picture lay over it at
    // any recorded position.
    const Rect last = Rect::FromSize(positions.back().x, positions.back().y, 10, 8);
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        bool covered = false;
        for (Point p : positions) covered = covered || Rect::FromSize(p.x, p.y, 10, 8).Contains(x, y);
        // A pixel under the final place shows the picture, a pixel the picture passed over shows
        // the window background, and any other pixel keeps the backdrop.
        const std::uint32_t expected = last.Contains(x, y) ? picture.PixelAt(x - last.left, y - last.top)
                                       : covered           ? kWindowBackground
                                                           : backdrop.PixelAt(x, y);
        wrong += stage.Pixels().PixelAt(x, y) != expected;
      }
    }
    EXPECT_EQ(wrong, 0) << c.name;
  }
}

TEST(MoveImageTest, StopsWhenTheShowIsStopped) {
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  // The runtime asks to stop after its third wait.
  runtime.stop_after_waits = 3;
  auto image = Picture(Pattern(10, 8, 12));
  auto move = ActionOn<CMoveImageItem>(*image, {0, 0}, {0, 0});
  move->Prop().path.free_movement = 1;  // the tests never hold: only the stop ends it
  move->Prop().path.x_test = 2;
  move->Prop().path.limit_x = -1;
  move->Prop().path.both_tests = 1;
  Execute(*move, runtime);
  // Exactly three waits: the move ends at the stop request instead of running on.
  EXPECT_EQ(runtime.paced_waits.size(), 3u);
  EXPECT_TRUE(stage.States().Image(*image).screen_copy.IsEmpty());
}

// The background is kept where the image comes to rest, also when the last step passes the end.
TEST(MoveImageTest, SavedBackgroundComesBackAfterTheMove) {
  const CPixelBuffer backdrop = Pattern(40, 30, 13);
  // From x 0 toward 20, a step of 5 lands on 20 exactly, while a step of 7 goes 0, 7, 14, 21 and
  // passes it.
  for (const std::int32_t step : {5, 7}) {
    MemoryStage stage(kScreen, kWindowBackground);
    StageRuntime runtime(stage);
    stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
    auto image = Picture(Pattern(10, 8, 14));
    auto move = ActionOn<CMoveImageItem>(*image, {0, 3}, {20, 9});
    move->Prop().path.step_x = step;
    move->Prop().path.save_background = 1;
    move->Prop().path.screen_copy_background = 1;
    Execute(*move, runtime);
    Execute(*ActionOn<CHideImageItem>(*image, {}), runtime);
    // After the hide, every pixel matches the backdrop, including where the move passed.
    EXPECT_EQ(Differences(stage.Pixels(), backdrop), 0) << step;
  }
}

TEST(TypewriterShowTest, RevealsACentredKeyedTextInPlace) {
  const CPixelBuffer backdrop = Pattern(40, 30, 15);
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
  auto text = Text("ab\r\ncde", 0, 1);
  auto show = ActionOn<CShowImageItem>(*text, {3, 4});
  text->natural_width = 18;  // as validation measures it
  text->natural_height = 16;
  show->Prop().path.typewriter = 1;
  show->Prop().path.typewriter_delay = 1950;
  Execute(*show, runtime);
  const CPixelBuffer expected = Keyed(backdrop, *stage.RenderText(*text, {}), {3, 4});
  EXPECT_EQ(Differences(stage.Pixels(), expected), 0);
  // Five characters, the line break taking no step: four pauses of 2000 - 1950 ms.
  EXPECT_EQ(runtime.sleeps, (std::vector<std::uint32_t>{50, 50, 50, 50}));
}

TEST(TypewriterShowTest, EachPrefixIsCentredOnTheWholeText) {
  const CPixelBuffer backdrop = Pattern(40, 30, 16);
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  stage.Screen().Draw(Layer::Screen, {0, 0}, backdrop);
  auto text = Text("abc", 0, 1);
  // The show state is set up by hand the way a show sets it before typing: the position, the
  // typewriter flag and the background saved under the 18 x 8 text.
  CPathProperty& placement = stage.States().Image(*text).placement;
  placement.current_x = 3, placement.current_y = 4;
  placement.typewriter = 1;
  text->TakeSavedBackground(stage, Rect::FromSize(3, 4, 18, 8), placement);
  std::size_t index = 0;
  // Steps 0 and 1 are expected to return true; step 2, at the last of the three characters, is
  // expected to return false.
  ASSERT_TRUE(text->TypeStep(stage, runtime, index));
  // "a" is 6 wide in a text 18 wide: it goes 6 pixels in.
  const CPixelBuffer first = Keyed(backdrop, *stage.RenderText(*text, "a"), {3 + 6, 4});
  EXPECT_EQ(Differences(stage.Pixels(), first), 0);
  index = 1;
  ASSERT_TRUE(text->TypeStep(stage, runtime, index));
  // "ab" is 12 wide in a text 18 wide: (18 - 12) / 2 = 3 pixels in.
  const CPixelBuffer second = Keyed(backdrop, *stage.RenderText(*text, "ab"), {3 + 3, 4});
  EXPECT_EQ(Differences(stage.Pixels(), second), 0);
  index = 2;
  EXPECT_FALSE(text->TypeStep(stage, runtime, index));
}

TEST(ShowImageTest, EffectThreeDrawsANewTransitionAtEveryRun) {
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  auto image = Picture(Pattern(8, 6, 17));
  auto show = ActionOn<CShowImageItem>(*image, {2, 2});
  // Each run replaces effect 3 with a drawn effect in the show state only.
  show->Prop().path.effect_number = 3;
  std::set<int> drawn;
  for (int pass = 0; pass < 12; ++pass) {
    Execute(*show, runtime);
    const int effect = stage.States().Image(*image).placement.effect_number;
    ASSERT_GE(effect, 4);
    ASSERT_LE(effect, 87);
    drawn.insert(effect);
  }
  EXPECT_EQ(show->Prop().path.effect_number, 3);
  // Twelve runs must not all draw the same effect.
  EXPECT_GT(drawn.size(), 1u);
}

TEST(ShowImageTest, SnapshotSourcesReadTheirFileOnce) {
  const CPixelBuffer snapshot = Pattern(40, 30, 18);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "slide_snapshot_test.bmp";
  {
    const std::vector<std::uint8_t> bytes = EncodeBmp(snapshot);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  // The desktop source reads a snapshot file that exists, while the wallpaper source points at a
  // file that does not.
  stage.snapshot_paths[CImageItem::kSourceDesktop] = file.string();
  stage.snapshot_paths[CImageItem::kSourceWallpaper] = (file.parent_path() / "no_such_wallpaper.bmp").string();
  // The item's own data is a 1 x 1 picture, so a screen equal to the 40 x 30 snapshot shows the
  // snapshot was drawn.
  auto desktop = Picture(Pattern(1, 1, 0));
  desktop->source_mode = CImageItem::kSourceDesktop;
  desktop->natural_width = 40, desktop->natural_height = 30;
  const auto show_desktop = ActionOn<CShowImageItem>(*desktop, {0, 0});
  Execute(*show_desktop, runtime);
  // The file is removed before the state's bytes are compared, so the show state must hold the
  // snapshot's bytes itself.
  std::filesystem::remove(file);
  EXPECT_EQ(Differences(stage.Pixels(), snapshot), 0);
  const CImageShowState& shown = stage.States().Image(*desktop);
  EXPECT_EQ(shown.source_mode, CImageItem::kSourceData);
  EXPECT_EQ(shown.snapshot_name, "shown as " + file.string());
  EXPECT_EQ(shown.PictureBytes(*desktop), CStoredBytes(EncodeBmp(snapshot)));
  EXPECT_EQ(desktop->source_mode, CImageItem::kSourceDesktop);  // the record is left as loaded
  EXPECT_TRUE(stage.messages.Empty());

  auto wallpaper = Picture(Pattern(1, 1, 0));
  wallpaper->source_mode = CImageItem::kSourceWallpaper;
  const auto show_wallpaper = ActionOn<CShowImageItem>(*wallpaper, {0, 0});
  Execute(*show_wallpaper, runtime);
  ASSERT_FALSE(stage.messages.Empty());
  EXPECT_EQ(stage.messages.Entries().front(),
            (CMessageLog::Entry{MessageKind::Plain, "no_such_wallpaper.bmp\nCannot be read data."}));
  EXPECT_EQ(stage.messages.Entries().back(),
            (CMessageLog::Entry{MessageKind::Plain, "Image conversion failed, skipping this image"}));
  // A snapshot that cannot be read leaves no picture bytes in the show state.
  EXPECT_TRUE(stage.States().Image(*wallpaper).PictureBytes(*wallpaper).empty());
}

TEST(LineItemTest, DrawsBetweenItsComputedEnds) {
  MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  CLineItem line;
  // x comes from the screen's edges and y from the stored 7, so the line must cover row 7 from end
  // to end and nothing else.
  line.path.modes = {kModeEdgeStart, kModeStored, kModeEdgeEnd, kModeStored};
  line.path.start_y = line.path.end_y = 7;
  line.colour.colour = 0x00ABCDEF;
  Execute(line, runtime);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_EQ(stage.Pixels().PixelAt(x, y), y == 7 ? 0x00ABCDEFu : kWindowBackground) << x << "," << y;
    }
  }
}

// Actions with no target set return 1 and leave the screen as it was.
TEST(ImageActionsTest, DoNothingWithoutAScreenOrATarget) {
  testing_support::MemoryStage stage(kScreen, kWindowBackground);
  StageRuntime runtime(stage);
  const CPixelBuffer before = stage.Pixels();
  CShowImageItem show;
  CMoveImageItem move;
  CHideImageItem hide;
  for (CShowStep* action : {static_cast<CShowStep*>(&show), static_cast<CShowStep*>(&move),
                            static_cast<CShowStep*>(&hide)}) {
    int index = 0;
    EXPECT_EQ(action->Execute(runtime, index), 1);
  }
  EXPECT_EQ(Differences(stage.Pixels(), before), 0);
}

}  // namespace
}  // namespace saver
