// A show keeps what it changes in state of its own: the items it works on are the records that
// were loaded, and writing them after the show gives the package they were read from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "ImageActionFixtures.h"
#include "MemoryStage.h"
#include "effects/EffectTable.h"
#include "imaging/PictureWriters.h"
#include "scene/HideImageItem.h"
#include "scene/ImageItem.h"
#include "scene/MoveImageItem.h"
#include "scene/ShowImageItem.h"
#include "scene/ShowLoop.h"
#include "support/PackageTestSupport.h"

namespace saver {
namespace {

using testing::AppendNew;
using testing::PackageFixture;
using testing::WritePackageBytes;
using namespace testing_support;  // the memory stage and the shared pictures

constexpr Size kScreen{40, 30};

template <typename Action>
Action& AppendActionOn(CItemList& items, CImageItem& image) {
  auto& action = AppendNew<Action>(items);
  LinkAction(image, action);
  return action;
}

// A desktop snapshot shown through a random effect, a picture fitted to the screen at a random
// point in a random colour, moved and hidden, and a keyed text typed out and hidden: every action
// computes its path, draws its colour and changes its image's screen state.
void BuildShow(CItemList& items) {
  auto& desktop = AppendNew<CImageItem>(items);
  desktop.source_mode = CImageItem::kSourceDesktop;
  desktop.file_name = "desktop.bmp";
  desktop.data = EncodeBmp(Pattern(4, 3, 1));
  auto& picture = AppendNew<CImageItem>(items);
  picture.file_name = "picture.bmp";
  picture.data = EncodeBmp(Pattern(8, 6, 2));
  picture.fit_to_screen = 1;
  picture.keep_aspect = 1;
  auto& text = AppendNew<CImageItem>(items);
  text.kind = CImageItem::kKindText;
  text.text = "ab\r\nc";
  text.opaque = 0;
  text.text_format = 1;

  auto& show_desktop = AppendActionOn<CShowImageItem>(items, desktop);
  show_desktop.Prop().path.effect_number = kEffectRandom;
  auto& show_picture = AppendActionOn<CShowImageItem>(items, picture);
  show_picture.Prop().path.modes = {kModeRandomInside, kModeRandom, kModeEdgeEnd, kModeStored};
  show_picture.Prop().path.save_background = 1;
  show_picture.Prop().colour.random = 1;
  auto& move_picture = AppendActionOn<CMoveImageItem>(items, picture);
  move_picture.Prop().path.modes = {kModeEdgeStart, kModeCentre, kModeEdgeEnd, kModeCentre};
  move_picture.Prop().path.step_x = 9;
  move_picture.Prop().colour.random = 1;
  AppendActionOn<CHideImageItem>(items, picture);
  auto& type_text = AppendActionOn<CShowImageItem>(items, text);
  type_text.Prop().path.typewriter = 1;
  type_text.Prop().path.typewriter_delay = 1990;
  type_text.Prop().path.start_x = 5;
  AppendActionOn<CHideImageItem>(items, text);
}

TEST(ShowKeepsRecordsTest, SavingAfterAShowWritesTheBytesThatWereLoaded) {
  const std::filesystem::path snapshot = std::filesystem::temp_directory_path() / "show_keeps_records_desktop.bmp";
  {
    const std::vector<std::uint8_t> bytes = EncodeBmp(Pattern(kScreen.width, kScreen.height, 3));
    std::ofstream(snapshot, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  CItemList built;
  BuildShow(built);
  const std::vector<std::uint8_t> loaded = WritePackageBytes(testing::HeaderA(), built);
  PackageFixture fixture;
  ASSERT_TRUE(fixture.Read(loaded));
  const CItemList& items = fixture.registry.Items();
  // The natural sizes the real decoder gives, where the fake measurer of the fixture guessed.
  auto& desktop = static_cast<CImageItem&>(items.At(0));
  desktop.natural_width = 4, desktop.natural_height = 3;
  auto& picture = static_cast<CImageItem&>(items.At(1));
  picture.natural_width = 8, picture.natural_height = 6;

  MemoryStage stage(kScreen, 0x00302010);
  stage.snapshot_paths[CImageItem::kSourceDesktop] = snapshot.string();
  StageRuntime runtime(stage);
  RunShowItems(items, runtime);
  RunShowItems(items, runtime);  // a second round, as a looping show runs its items again
  std::filesystem::remove(snapshot);

  // The show ran: the move waited between its steps, the text paused between its characters.
  EXPECT_TRUE(stage.messages.Empty());
  EXPECT_FALSE(runtime.paced_waits.empty());
  EXPECT_FALSE(runtime.sleeps.empty());
  EXPECT_EQ(WritePackageBytes(testing::HeaderA(), items), loaded);
}

}  // namespace
}  // namespace saver
