#include "effects/PixelLine.h"

#include <algorithm>
#include <cmath>

namespace saver {
namespace {

// The part [t0, t1] of the segment from + t (to - from) that lies within `box`; false if none.
bool ClipSegment(double fx, double fy, double dx, double dy, const Rect& box, double& t0, double& t1) {
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {fx - box.left, box.right - 1 - fx, fy - box.top, box.bottom - 1 - fy};
  t0 = 0.0, t1 = 1.0;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  return t0 <= t1;
}

}  // namespace

// Steps one pixel at a time along the longer axis. Only the part inside the buffer is walked, so
// far-away ends cost nothing.
void DrawPixelLine(CPixelBuffer& pixels, Point from, Point to, std::uint32_t colour) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double steps = std::max(std::fabs(dx), std::fabs(dy));
  double t0 = 0.0, t1 = 1.0;
  const Rect bounds = Rect::FromSize(0, 0, pixels.Width(), pixels.Height());
  if (steps == 0.0 || !ClipSegment(from.x, from.y, dx, dy, bounds, t0, t1)) return;
  const auto first = static_cast<std::int64_t>(std::floor(t0 * steps));
  const auto last = std::min(static_cast<std::int64_t>(std::ceil(t1 * steps)),
                             static_cast<std::int64_t>(steps) - 1);
  for (std::int64_t i = first; i <= last; ++i) {
    const double t = static_cast<double>(i) / steps;
    const auto x = static_cast<std::int64_t>(std::lround(from.x + dx * t));
    const auto y = static_cast<std::int64_t>(std::lround(from.y + dy * t));
    if (x >= 0 && y >= 0 && x < pixels.Width() && y < pixels.Height()) {
      pixels.SetPixel(static_cast<int>(x), static_cast<int>(y), colour);
    }
  }
}

}  // namespace saver
