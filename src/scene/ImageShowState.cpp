/*
 * Builds a show state from the item's source mode, and picks which stored picture bytes decoding
 * reads.
 */
#include "scene/ImageShowState.h"

#include "scene/ImageItem.h"

namespace saver {

CImageShowState::CImageShowState(const CImageItem& item) : source_mode(item.source_mode) {}

const CStoredBytes& CImageShowState::PictureBytes(const CImageItem& item) const {
  return snapshot ? *snapshot : item.data;
}

}  // namespace saver
