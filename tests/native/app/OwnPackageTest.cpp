#include "app/OwnPackage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/ItemRegistry.h"
#include "base/MessageLog.h"
#include "base/UserMessages.h"
#include "model/PackageItems.h"
#include "package/ArchiveWriter.h"
#include "package/EngineLayout.h"
#include "package/Signatures.h"
#include "media/MediaItem.h"
#include "scene/DelayItem.h"
#include "scene/FillScreenItem.h"

namespace saver {
namespace {

std::shared_ptr<const CByteSource> Source(const std::string& file) {
  return std::make_shared<COwnedSource>(std::vector<std::uint8_t>(file.begin(), file.end()));
}

// A saver file made in memory: an engine of zeros, a package of two items, a trailer.
std::string SaverFile(std::uint32_t reserved, char last_byte, std::size_t package_cut = 0,
                      std::vector<std::uint8_t> media_bytes = {}) {
  CItemList items;
  auto fill = std::make_unique<CFillScreenItem>();
  fill->Prop().colour = 0x00336699;
  items.Append(std::move(fill));
  auto delay = std::make_unique<CDelayItem>();
  delay->Prop().duration = 250;
  items.Append(std::move(delay));
  if (!media_bytes.empty()) {
    auto media = std::make_unique<CMediaItem>();
    media->data = std::move(media_bytes);
    items.Append(std::move(media));
  }
  CArchiveWriter archive;
  WritePackage(archive, {reserved, SAVER_SIGNATURE_A, 4.81f}, items);
  std::string file(kPackageOffset, '\0');
  file.append(archive.Bytes().begin(), archive.Bytes().end() - static_cast<std::ptrdiff_t>(package_cut));
  file += "trailer";
  file += last_byte;
  return file;
}

TEST(OwnPackageTest, ReadsFlagReservedAndItems) {
  for (char flag : {'\0', '\1', '\xff'}) {
    const std::string file = SaverFile(0xCAFE0001, flag);
    CMessageLog messages;
    CItemRegistry registry(messages);
    OwnPackageHeader header;
    ASSERT_EQ(ReadOwnPackage(Source(file), registry, header), PackageStatus::kRead);
    EXPECT_EQ(header.exit_button_flag, static_cast<std::uint8_t>(flag));
    EXPECT_EQ(header.reserved, 0xCAFE0001u);
    ASSERT_EQ(registry.Items().Size(), 2u);
    EXPECT_EQ(registry.Items().At(0).TypeId(), kFillScreenItem);
    EXPECT_EQ(static_cast<CDelayItem&>(registry.Items().At(1)).Prop().duration, 250u);
  }
}

TEST(OwnPackageTest, DamagedOrMissingPackageFailsCleanly) {
  struct Case {
    const char* name;
    std::string file;
  };
  std::string bad_signature = SaverFile(0, 0);
  bad_signature[kPackageOffset + 5] ^= 0x20;  // a letter of the signature in the other case
  const Case cases[] = {
      {"empty file", ""},
      {"engine only", std::string(kPackageOffset, '\0')},
      {"shorter than the engine", std::string(1000, 'x')},
      {"package cut inside the items", SaverFile(0, 0, 20)},
      {"signature changed", bad_signature},
  };
  for (const Case& c : cases) {
    CMessageLog messages;
    CItemRegistry registry(messages);
    OwnPackageHeader header;
    EXPECT_EQ(ReadOwnPackage(Source(c.file), registry, header), PackageStatus::kRefused) << c.name;
  }
}

// The media's bytes stay in the file, stored scrambled, and the file is kept while they are.
TEST(OwnPackageTest, EmbeddedBytesReferToTheFile) {
  const std::vector<std::uint8_t> sound = {'R', 'I', 'F', 'F', 0, 0xFF, 0x80, 7};
  const std::string file = SaverFile(0, 0, 0, sound);
  CMessageLog messages;
  CItemRegistry registry(messages);
  OwnPackageHeader header;
  std::weak_ptr<const CByteSource> kept;
  {
    std::shared_ptr<const CByteSource> source = Source(file);
    kept = source;
    ASSERT_EQ(ReadOwnPackage(std::move(source), registry, header), PackageStatus::kRead);
  }
  ASSERT_EQ(registry.Items().Size(), 3u);
  const auto& media = static_cast<const CMediaItem&>(registry.Items().At(2));
  EXPECT_TRUE(media.data.IsScrambled());
  EXPECT_EQ(media.data.PlainCopy(), sound);
  EXPECT_FALSE(kept.expired());
  registry.Items().Clear();
  EXPECT_TRUE(kept.expired());
}

// A saver file that is not in memory, as the engine reads its own: every read is counted, and a
// source out of address space fails each read of the package (every read but the one of the last
// byte) as a view that cannot be mapped does.
class CountedFile final : public CByteSource {
 public:
  CountedFile(const std::string& file, bool out_of_memory) : bytes_(file.begin(), file.end()), fails_(out_of_memory) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  void Read(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (fails_ && out.size() > 1) throw std::bad_alloc();
    bytes_read += out.size();
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
  }
  mutable std::uint64_t bytes_read = 0;

 private:
  std::vector<std::uint8_t> bytes_;
  bool fails_;
};

// The items are read a buffer at a time and the embedded files not at all until they are asked for.
TEST(OwnPackageTest, FileNotInMemoryIsReadOnlyWhereItemsAre) {
  std::vector<std::uint8_t> video(8 << 20);
  for (std::size_t i = 0; i < video.size(); ++i) video[i] = static_cast<std::uint8_t>(i * 7 + i / 4096);
  const std::string file = SaverFile(0xCAFE0002, '\1', 0, video);
  const auto source = std::make_shared<CountedFile>(file, false);
  CMessageLog messages;
  CItemRegistry registry(messages);
  OwnPackageHeader header;
  ASSERT_EQ(ReadOwnPackage(source, registry, header), PackageStatus::kRead);
  EXPECT_EQ(header.exit_button_flag, 1u);
  EXPECT_EQ(header.reserved, 0xCAFE0002u);
  ASSERT_EQ(registry.Items().Size(), 3u);
  EXPECT_LE(source->bytes_read, 3u * 64 * 1024) << "the video's bytes were read with the items";
  const auto& media = static_cast<const CMediaItem&>(registry.Items().At(2));
  EXPECT_EQ(media.data.PlainCopy(), video);
}

TEST(OwnPackageTest, FileThatCannotBeReadForLackOfMemorySaysSo) {
  CMessageLog messages;
  CItemRegistry registry(messages);
  OwnPackageHeader header;
  EXPECT_EQ(ReadOwnPackage(std::make_shared<CountedFile>(SaverFile(0, 0), true), registry, header),
            PackageStatus::kOutOfMemory);
}

}  // namespace
}  // namespace saver
