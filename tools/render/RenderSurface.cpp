#include "render/RenderSurface.h"

#include <utility>

namespace saver::tool {

CRenderSurface::CRenderSurface(Size size, std::function<void(const CPixelBuffer&)> transition_ended)
    : CMemorySurface(CPixelBuffer(size.width, size.height)), transition_ended_(std::move(transition_ended)) {}

// A transition left by an exception has no last step to show.
void CRenderSurface::UnbindLayers(bool finished) {
  CMemorySurface::UnbindLayers(finished);
  if (finished) transition_ended_(Pixels(Layer::Screen));
}

}  // namespace saver::tool
