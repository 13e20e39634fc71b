#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace saver::tool {

// Turns a JPEG upright by its EXIF orientation (2 to 8) without decoding it: libjpeg-turbo's
// transform moves the coded blocks. No marker is copied, so the EXIF block with its orientation
// tag is left behind. Nothing when the data cannot be transformed, or not into the whole picture
// turned: a side that is not a whole number of blocks (MCUs, 16 pixels for 4:2:0) and would move
// to the left or top edge has edge blocks the transform cannot turn.
std::optional<std::vector<std::uint8_t>> TurnJpegLosslessly(std::span<const std::uint8_t> jpeg, int orientation);

}  // namespace saver::tool
