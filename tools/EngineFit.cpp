/*
 * Warns about embedded files too large for the i686 engine to hold whole. For an i386 engine, each
 * picture and each WAV or MP3 media item whose stored size passes kLargestHeldFileOnI686 yields
 * one message naming its index, kind, name and size. An x86-64 engine yields none.
 */
#include "EngineFit.h"

#include "AnsiText.h"
#include "EngineImage.h"
#include "ItemKinds.h"
#include "media/MediaItem.h"
#include "scene/ImageItem.h"

namespace saver::tool {
namespace {

// The bytes of `item` that the engine holds whole while it uses them, or null.
const CStoredBytes* HeldBytes(const CSceneItem& item) {
  if (const auto* image = dynamic_cast<const CImageItem*>(&item)) return &image->data;
  if (const auto* media = dynamic_cast<const CMediaItem*>(&item)) {
    if (media->kind == kMediaWav || media->kind == kMediaMP3) return &media->data;
  }
  return nullptr;
}

// Rounds to the nearest megabyte: adding 512 KB before shifting by 20 turns 1572864 bytes (1.5 MB)
// into 2 MB, and 1468006 bytes into 1 MB.
std::string Megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1 << 19)) >> 20) + " MB"; }

}  // namespace

std::vector<std::string> EngineFitWarnings(std::span<const std::uint8_t> engine, const CItemList& items) {
  std::vector<std::string> warnings;
  if (!IsI686Engine(engine)) return warnings;
  for (std::size_t i = 0; i < items.Size(); ++i) {
    const CSceneItem& item = items.At(i);
    const CStoredBytes* held = HeldBytes(item);
    // A file of exactly the limit passes without a warning.
    if (held == nullptr || held->size() <= kLargestHeldFileOnI686) continue;
    warnings.push_back("items[" + std::to_string(i) + "] (" + KindOf(item).name + " \"" +
                       Utf8FromAnsi(item.Name().Text()) + "\"): " + Megabytes(held->size()) +
                       ", more than the i686 engine can be sure to hold in memory (" +
                       Megabytes(kLargestHeldFileOnI686) + "); use the x86_64 engine (saver64.scr)");
  }
  return warnings;
}

}  // namespace saver::tool
