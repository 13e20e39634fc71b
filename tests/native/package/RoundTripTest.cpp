/*
 * Checks that a package holding one item of every kind survives a write and a read. BuildEveryKind
 * fills a list, WritePackageBytes serialises it under HeaderA, and PackageFixture reads the bytes
 * back into its registry with no messages. The read list is written again and must give the same
 * bytes, and chosen fields are then checked by position. A second test saves each item and a fresh
 * copy of it through Record under several package and legacy versions and compares the bytes. A
 * third test checks that a string item's text is stored shifted rather than as plain text.
 */
#include <gtest/gtest.h>

#include "desktop/LinkItem.h"
#include "scene/StringItem.h"
#include "EveryKindPackage.h"
#include "media/PlayMediaItem.h"
#include "support/PackageTestSupport.h"
#include "scene/LoopEndItem.h"
#include "scene/ShowImageItem.h"

namespace saver {
namespace {

using testing::AppendNew;
using testing::BuildEveryKind;
using testing::PackageFixture;
using testing::WritePackageBytes;

TEST(PackageRoundTrip, EveryKindReadsBackAsWritten) {
  CItemList items;
  BuildEveryKind(items);
  // The checks below find kinds by position (0, 1, 2, 4, 8, 11 and 14), so they depend on both
  // this count and the order BuildEveryKind appends in.
  ASSERT_EQ(items.Size(), 15u);
  const std::vector<std::uint8_t> bytes = WritePackageBytes(testing::HeaderA(), items);
  PackageFixture fixture;
  ASSERT_TRUE(fixture.Read(bytes));
  ASSERT_TRUE(fixture.messages.Empty());
  const CItemList& read = fixture.registry.Items();
  ASSERT_EQ(read.Size(), items.Size());
  // Kinds are compared position by position, so a reader that reorders or drops items fails here,
  // before the byte comparison.
  for (std::size_t i = 0; i < read.Size(); ++i) EXPECT_EQ(read.At(i).TypeId(), items.At(i).TypeId());

  // Writing what was read gives the same bytes: every field and link survived.
  EXPECT_EQ(WritePackageBytes(testing::HeaderA(), read), bytes);

  // Each static_cast relies on BuildEveryKind putting that kind at that position; a changed
  // builder order would cast to the wrong type.
  const auto& picture = static_cast<const CImageItem&>(read.At(0));
  EXPECT_EQ(picture.Name().Text(), "picture");
  EXPECT_EQ(picture.BuilderValue(), 42u);
  EXPECT_EQ(picture.source_mode, CImageItem::kSourceWallpaper);
  EXPECT_EQ(picture.keep_aspect, 1u);
  EXPECT_EQ(picture.file_name, "C:\\pictures\\sea.jpg");
  EXPECT_EQ(picture.data, (std::vector<std::uint8_t>{30, 20, 0xFF, 0x00, 0x7F}));
  EXPECT_EQ(picture.natural_width, 300);
  // Position 1 is also a CImageItem, this one holding text, font bytes and a text format.
  const auto& text = static_cast<const CImageItem&>(read.At(1));
  EXPECT_EQ(text.text, "Hello\r\nworld");
  EXPECT_EQ(text.text_format, 2u);
  EXPECT_EQ(text.font[0], 0xE0);
  EXPECT_EQ(text.font[28], 'A');
  const auto& show = static_cast<const CShowImageItem&>(read.At(2));
  EXPECT_EQ(show.Prop().path.modes, (std::array<std::int32_t, 4>{0, 1, 2, 4}));
  EXPECT_EQ(show.Prop().path.start_y, -12);
  EXPECT_EQ(show.Prop().path.speed, 900);
  EXPECT_EQ(show.Prop().colour.colour, 0x00010203u);
  EXPECT_EQ(read.At(4).IsDisabled(), 1u);
  const auto& play = static_cast<const CPlayMediaItem&>(read.At(11));
  EXPECT_EQ(play.Prop().time_limit, 7000u);
  EXPECT_EQ(play.Prop().x, -4);
  const auto& link = static_cast<const CLinkItem&>(read.At(14));
  EXPECT_EQ(link.link, "http://example.org/");
  EXPECT_EQ(link.trigger_key, 3);
  const auto& loop_end = static_cast<const CLoopEndItem&>(read.At(8));
  EXPECT_EQ(loop_end.Prop().jump_target, 8);
}

// Saves one item on its own, with the given package and legacy versions set on the writer, so
// single records can be compared under each layout without a package header.
std::vector<std::uint8_t> Record(const CSceneItem& item, PackageVersions versions) {
  CArchiveWriter writer;
  writer.Versions() = versions;
  item.Save(writer);
  return writer.TakeBytes();
}

// Copy carries every field a layout stores: a copy of each kind writes its source's record in the
// current layout and in the legacy ones.
TEST(PackageRoundTrip, ACopyWritesTheRecordOfItsSourceInEveryLayout) {
  CItemList items;
  BuildEveryKind(items);
  // Seven version pairs: 4.81 and 4.05 with a legacy of zero, and five pairs whose legacy equals
  // the package version, from 4.81 down to 1.0.
  const PackageVersions layouts[] = {{4.81f, 0.0f}, {4.05f, 0.0f}, {4.81f, 4.81f}, {3.1f, 3.1f},
                                     {2.11f, 2.11f}, {2.05f, 2.05f}, {1.0f, 1.0f}};
  for (std::size_t i = 0; i < items.Size(); ++i) {
    const CSceneItem& source = items.At(i);
    // Create gives an empty item of the source's own kind, so Copy is exercised for each kind and
    // not only through the base class.
    std::unique_ptr<CSceneItem> copy = source.Create();
    copy->Copy(source);
    copy->SetDisabled(source.IsDisabled());  // Copy leaves the disabled flag alone
    for (const PackageVersions& versions : layouts) {
      SCOPED_TRACE(::testing::Message() << "item " << i << ", package " << versions.package << ", legacy "
                                        << versions.legacy);
      // The trace names the item and both versions, so a mismatch points at one kind in one
      // layout.
      EXPECT_EQ(Record(*copy, versions), Record(source, versions));
    }
  }
}

TEST(PackageRoundTrip, ScrambledFieldsAreStoredShifted) {
  CItemList items;
  AppendNew<CStringItem>(items).text = "abc";  // shift (3 mod 11) + 3 = 6
  const std::vector<std::uint8_t> bytes = WritePackageBytes(testing::HeaderA(), items);
  const std::string stored = testing::AsString(bytes);
  // The stored form is the length byte 3 followed by each character lowered by 6. The search only
  // needs that run to appear somewhere in the package.
  EXPECT_NE(stored.find(std::string("\x03") + char('a' - 6) + char('b' - 6) + char('c' - 6)), std::string::npos);
  // The plain text must appear nowhere, so a package that also kept an unshifted copy fails.
  EXPECT_EQ(stored.find("abc"), std::string::npos);
}

}  // namespace
}  // namespace saver
