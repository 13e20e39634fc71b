#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "imaging/PixelBuffer.h"
#include "imaging/Rect.h"

namespace saver::win {

// A picture of a format the engine does not read itself (TIFF, GIF, and WebP or HEIC where the
// system has a codec), read through the system's imaging component (WIC): its first frame, upright
// by the orientation a TIFF keeps, reduced to fit inside `fit` keeping its proportions (never
// enlarged). Every format is first converted to 32-bit BGRA, the one that every codec gives and
// every scaler takes. Nothing, with `reason` set, when no codec reads it. COM must run on the
// calling thread (CScopedCom).
std::optional<CPixelBuffer> ReadSystemPicture(std::span<const std::uint8_t> bytes, Size fit, std::string& reason);

}  // namespace saver::win
