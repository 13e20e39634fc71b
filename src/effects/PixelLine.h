#pragma once
#include <cstdint>

#include "imaging/PixelBuffer.h"
#include "imaging/Rect.h"

namespace saver {

// A solid line one pixel wide in a COLORREF, from `from` to `to` with the end point left out, as a
// GDI line is; only the part inside the buffer is drawn.
void DrawPixelLine(CPixelBuffer& pixels, Point from, Point to, std::uint32_t colour);

}  // namespace saver
