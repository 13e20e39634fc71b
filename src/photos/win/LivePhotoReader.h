#pragma once
#include <optional>
#include <string>

#include "imaging/PixelBuffer.h"
#include "imaging/Rect.h"

namespace saver::win {

// A photo file of the folders read for a screen of `screen`: its content judged once, the
// engine's own formats through the photo path (upright by EXIF, reduced by area averaging, under
// the engine's limits), the others through the system's imaging component; never larger than
// the screen. Nothing, with `reason` set in a few words for the log, for a file that gives no
// picture: gone, still being written, damaged, or of no format anything here reads. COM must run
// on the calling thread.
std::optional<CPixelBuffer> ReadLivePhoto(const std::string& path, Size screen, std::string& reason);

}  // namespace saver::win
