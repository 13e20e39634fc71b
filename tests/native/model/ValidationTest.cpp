/*
 * Tests item validation: each item validates against the registry's context, reports failures as
 * error entries in the message log, and some validations write results back, such as a picture's
 * natural size or a loop end's jump target. ValidationFixture appends items to the registry's
 * list, numbers each one by its position, and gives the registry the fixture's measurer. A
 * registry built without a measurer is used to show that pictures then fail.
 */
#include <gtest/gtest.h>

#include "media/MediaItem.h"
#include "media/PlayMediaItem.h"
#include "media/StopMediaItem.h"
#include "scene/StringItem.h"
#include "support/PackageTestSupport.h"
#include "scene/HideImageItem.h"
#include "scene/LoopEndItem.h"
#include "scene/LoopStartItem.h"
#include "scene/ShowImageItem.h"

namespace saver {
namespace {

using testing::AppendNew;

// Items appended to the registry's list, numbered as the package reader numbers them.
struct ValidationFixture {
  CMessageLog messages;
  testing::FakeMeasurer measurer;
  CItemRegistry registry{messages, &measurer};

  template <typename Kind>
  Kind& Add() {
    // The new item's index is its position in the list, which loop ends rely on to find their
    // starts.
    Kind& item = AppendNew<Kind>(registry.Items());
    item.SetIndex(static_cast<std::int32_t>(registry.Items().Size() - 1));
    return item;
  }
  bool Validate(CSceneItem& item) { return item.Validate(registry.Context()); }
};

const std::string kNoImage = "You have to choose the image.";
const std::string kNoMedia = "You have to choose the media.";

// Validation failures are shown as error boxes.
std::vector<CMessageLog::Entry> Errors(const std::vector<std::string>& texts) {
  std::vector<CMessageLog::Entry> entries;
  for (const std::string& text : texts) entries.push_back({MessageKind::Error, text});
  return entries;
}

// Messages come in call order: show without a target gives the image message, play and stop the
// media one. Then show pointed at media gives the image message again, and play pointed at an
// image gives the media one.
TEST(ActionValidation, TargetMustBeOfTheRightKind) {
  ValidationFixture f;
  auto& image = f.Add<CImageItem>();
  auto& media = f.Add<CMediaItem>();
  auto& show = f.Add<CShowImageItem>();
  auto& play = f.Add<CPlayMediaItem>();
  auto& stop = f.Add<CStopMediaItem>();
  EXPECT_FALSE(f.Validate(show));
  EXPECT_FALSE(f.Validate(play));
  EXPECT_FALSE(f.Validate(stop));
  show.SetTarget(media);
  play.SetTarget(image);
  EXPECT_FALSE(f.Validate(show));
  EXPECT_FALSE(f.Validate(play));
  EXPECT_EQ(f.messages.Entries(), Errors({kNoImage, kNoMedia, kNoMedia, kNoImage, kNoMedia}));
  show.SetTarget(image);
  play.SetTarget(media);
  stop.SetTarget(media);
  EXPECT_TRUE(f.Validate(show));
  EXPECT_TRUE(f.Validate(play));
  EXPECT_TRUE(f.Validate(stop));
}

// A disabled action skips its target check and posts nothing.
TEST(ActionValidation, DisabledActionsPassWithoutTarget) {
  ValidationFixture f;
  auto& hide = f.Add<CHideImageItem>();
  hide.SetDisabled(1);
  EXPECT_TRUE(f.Validate(hide));
  EXPECT_TRUE(f.messages.Empty());
}

// Disabled media without data passes alone and with a disabled referrer. Once an enabled stop
// refers to it, it is checked and fails with the media message.
TEST(ResourceValidation, DisabledResourceIsCheckedOnlyForAnEnabledReferrer) {
  ValidationFixture f;
  auto& media = f.Add<CMediaItem>();
  media.SetDisabled(1);
  EXPECT_TRUE(f.Validate(media));
  auto& disabled_play = f.Add<CPlayMediaItem>();
  disabled_play.SetDisabled(1);
  LinkAction(media, disabled_play);
  EXPECT_TRUE(f.Validate(media));
  EXPECT_TRUE(f.messages.Empty());
  auto& enabled_stop = f.Add<CStopMediaItem>();
  LinkAction(media, enabled_stop);
  EXPECT_FALSE(f.Validate(media));
  EXPECT_EQ(f.messages.Entries(), Errors({kNoMedia}));
}

// The fixture's measurer turns data {64, 48} into 640 x 480. Data {1} is refused while the log
// keeps only the first entry, so that refusal posts no message of its own.
TEST(ImageValidation, PictureIsMeasuredAndMissingDataIsReported) {
  ValidationFixture f;
  auto& image = f.Add<CImageItem>();
  EXPECT_FALSE(f.Validate(image));
  EXPECT_EQ(f.messages.Entries(), Errors({kNoImage}));
  image.data = {64, 48};
  EXPECT_TRUE(f.Validate(image));
  EXPECT_EQ(image.natural_width, 640);
  EXPECT_EQ(image.natural_height, 480);
  image.data = {1};  // the fake decoder refuses it, silently as a decoder with its own messages
  EXPECT_FALSE(f.Validate(image));
  EXPECT_EQ(f.messages.Entries().size(), 1u);
}

// Text kinds are measured by rendering; a failure reports the text, a line break, then the fixed
// sentence.
TEST(ImageValidation, TextIsRenderedOrReportedWithItsText) {
  ValidationFixture f;
  auto& text = f.Add<CImageItem>();
  text.kind = CImageItem::kKindText;
  text.text = "Hi there";
  EXPECT_TRUE(f.Validate(text));
  EXPECT_EQ(text.natural_width, 64);
  text.text = "unrenderable";
  EXPECT_FALSE(f.Validate(text));
  EXPECT_EQ(f.messages.Entries(), Errors({"unrenderable\ntext bitmap cannot be made."}));
}

TEST(ImageValidation, WithoutAMeasuringStepPicturesFail) {
  CMessageLog messages;
  CItemRegistry registry(messages);
  auto& image = AppendNew<CImageItem>(registry.Items());
  image.data = {1, 2};
  EXPECT_FALSE(image.Validate(registry.Context()));
}

// Nested ends match the nearest unmatched start, disabled or not. The inner end at 3 matches the
// start at 2 and jumps to 3, the position after it; the outer end matches 0 and jumps to 1.
// Validation also resets passes to 0.
TEST(LoopValidation, LoopEndsFindTheirMatchingStartsAcrossNesting) {
  ValidationFixture f;
  f.Add<CLoopStartItem>();                  // 0
  f.Add<CStringItem>();                     // 1
  f.Add<CLoopStartItem>().SetDisabled(1);   // 2: disabled flags are not considered
  auto& inner = f.Add<CLoopEndItem>();      // 3
  auto& outer = f.Add<CLoopEndItem>();      // 4
  inner.Prop().passes = 2;
  EXPECT_TRUE(f.Validate(inner));
  EXPECT_TRUE(f.Validate(outer));
  EXPECT_EQ(inner.Prop().jump_target, 3);
  EXPECT_EQ(outer.Prop().jump_target, 1);
  EXPECT_EQ(inner.Prop().passes, 0u);
}

// The first end takes the only start, so the second has none and fails unless disabled. An end
// never added to a list keeps index -1 and fails.
TEST(LoopValidation, LoopEndWithoutStartFails) {
  ValidationFixture f;
  f.Add<CLoopStartItem>();
  f.Add<CLoopEndItem>();
  auto& unmatched = f.Add<CLoopEndItem>();
  EXPECT_FALSE(f.Validate(unmatched));
  unmatched.SetDisabled(1);
  EXPECT_TRUE(f.Validate(unmatched));
  CLoopEndItem unnumbered;
  EXPECT_FALSE(unnumbered.Validate(f.registry.Context()));
}

}  // namespace
}  // namespace saver
