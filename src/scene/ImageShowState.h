#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "imaging/ImageRGB.h"
#include "imaging/PixelBuffer.h"
#include "model/ColorProperty.h"
#include "package/StoredBytes.h"
#include "scene/PathProperty.h"

namespace saver {

class CImageItem;

// What one running show keeps of one image item while its actions work on it: where the image
// is now, whether it is on the screen, and the pixels held for it. The item itself is the stored
// record and stays as it was loaded; a show starts from a fresh state (not shown, nothing held).
class CImageShowState {
 public:
  explicit CImageShowState(const CImageItem& item);
  CImageShowState(const CImageShowState&) = delete;
  CImageShowState& operator=(const CImageShowState&) = delete;

  // The picture file a show decodes: the record's embedded data, or the snapshot read in its place.
  const CStoredBytes& PictureBytes(const CImageItem& item) const;

  // The record's source mode until a desktop or wallpaper snapshot has been read; the image is
  // then an embedded picture (kSourceData) for the rest of the show.
  std::uint32_t source_mode;
  std::optional<CStoredBytes> snapshot;  // the snapshot file's bytes, once read (empty if unreadable)
  std::string snapshot_name;             // the snapshot file's display name
  bool shown = false;
  // Where and how the image is shown now (the last action's path, with a drawn effect in place of
  // a random one), where it was before the last move step, and where its saved background goes.
  // Their seeds are never drawn from, so they are made without touching the thread's rand.
  CPathProperty placement{0};
  CPathProperty previous_placement{0};
  CPathProperty saved_position{0};
  CColorProperty background{0};
  CImageRGB image;                // the picture's pixels while a show needs them; a rendered text
  CPixelBuffer saved_background;  // empty when none is held
  CPixelBuffer screen_copy;       // the whole screen as a move began; empty outside moves
};

}  // namespace saver
