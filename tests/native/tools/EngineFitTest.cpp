/*
 * Checks that EngineFitWarnings warns when an item is too large for an engine that must hold it
 * whole in memory. Each case builds an item whose bytes are never read, because the warnings
 * depend only on sizes. A small WAV goes first in the list, so the item under test is always
 * items[1]. The check then expects either no warning or exactly one that begins with the given
 * text. The cases show that a WAV, an MP3 or a picture over the limit warns on i686. Nothing warns
 * at the limit itself, for a video, or on x86_64.
 */
#include "EngineFit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ToolTestSupport.h"
#include "media/MediaItem.h"
#include "scene/ImageItem.h"

namespace saver::tool::testing {
namespace {

// Bytes of any size that are never read: the warnings look at sizes only.
class UnreadBytes final : public CByteSource {
 public:
  explicit UnreadBytes(std::uint64_t size) : size_(size) {}
  std::uint64_t Size() const override { return size_; }
  // Read records a test failure instead of supplying data, so any read during the check fails the
  // test.
  void Read(std::uint64_t, std::span<std::uint8_t>) const override { ADD_FAILURE() << "the bytes were read"; }

 private:
  std::uint64_t size_;
};

// The stored bytes start at offset 0 and span the whole source, so the item reports exactly `size`
// bytes.
CStoredBytes Sized(std::uint32_t size) { return CStoredBytes(std::make_shared<UnreadBytes>(size), 0, size, true); }

std::unique_ptr<CSceneItem> Media(MediaKind kind, std::uint32_t size) {
  auto media = std::make_unique<CMediaItem>();
  media->kind = kind;
  media->data = Sized(size);
  media->Name().SetText("tune");
  return media;
}

std::unique_ptr<CSceneItem> Picture(std::uint32_t size) {
  auto image = std::make_unique<CImageItem>();
  image->data = Sized(size);
  image->Name().SetText("photo");
  return image;
}

TEST(EngineFit, WarnsOfFilesTheI686EngineHoldsWholeBeyondItsRoom) {
  // 600 << 20 is 600 MiB, which the expected message prints as "600 MB".
  constexpr std::uint32_t kLarge = 600u << 20;
  // This size equals the limit exactly, and its case expects no warning, so the limit itself is
  // allowed.
  constexpr std::uint32_t kFits = kLargestHeldFileOnI686;
  struct {
    const char* what;
    std::uint16_t machine;
    std::unique_ptr<CSceneItem> item;
    std::string warning;  // empty for none
  } cases[] = {
      {"a large MP3 on i686", kMachineI386, Media(kMediaMP3, kLarge),
       "items[1] (media \"tune\"): 600 MB, more than the i686 engine can be sure to hold in memory (512 MB); use the "
       "x86_64 engine (saver64.scr)"},
      {"a large WAV on i686", kMachineI386, Media(kMediaWav, kLarge), "items[1] (media \"tune\"): 600 MB"},
      {"a large picture on i686", kMachineI386, Picture(kLarge), "items[1] (picture \"photo\"): 600 MB"},
      {"a WAV that fits", kMachineI386, Media(kMediaWav, kFits), ""},
      {"a large video, copied to a file a piece at a time", kMachineI386, Media(kMediaAvi, kLarge), ""},
      {"a large MP3 on x86_64", kMachineAmd64, Media(kMediaMP3, kLarge), ""},
  };
  for (auto& c : cases) {
    CItemList items;
    // Putting this WAV first makes the item under test items[1], as the expected text says. At
    // 1000 bytes it must not warn, because each case allows at most one warning.
    items.Append(Media(kMediaWav, 1000));
    items.Append(std::move(c.item));
    const auto warnings = EngineFitWarnings(MakePaddedEngine(c.machine), items);
    if (c.warning.empty()) {
      EXPECT_TRUE(warnings.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    // rfind(text, 0) == 0 holds only when warnings[0] starts with c.warning, so a shorter expected
    // prefix still matches the full message.
    EXPECT_EQ(warnings[0].rfind(c.warning, 0), 0u) << c.what << ": " << warnings[0];
  }
}

}  // namespace
}  // namespace saver::tool::testing
