/*
 * Lends the canvas's pixels to a memory surface for each transition and takes them back
 * afterwards. While they are lent, CurrentPixels reads the surface, so the screen can be seen in
 * the middle of a transition.
 */
#include "render/RenderCanvas.h"

#include "effects/MemorySurface.h"

namespace saver::tool {

CRenderCanvas::CRenderCanvas(Size size, std::function<void(const CPixelBuffer&)> transition_ended)
    : CForwardingCanvas(pixels_),
      pixels_(CPixelBuffer(size.width, size.height)),
      transition_ended_(std::move(transition_ended)) {}

const CPixelBuffer& CRenderCanvas::CurrentPixels() const {
  return active_surface_ != nullptr ? active_surface_->Pixels(Layer::Screen) : pixels_.Pixels();
}

void CRenderCanvas::WithSurface(const CPixelBuffer& frame, const CPixelBuffer& picture, CPacer& pacer,
                                const SurfaceWork& work) {
  // The pixels are moved out here, so the canvas's own buffer holds nothing until Restore moves
  // them back.
  CMemorySurface surface(std::move(pixels_.Pixels()), frame, picture);
  // The screen goes back to the canvas however the transition ends.
  struct Restore {
    CRenderCanvas& canvas;
    CMemorySurface& surface;
    ~Restore() {
      canvas.active_surface_ = nullptr;
      canvas.pixels_.Pixels() = std::move(surface.MutablePixels(Layer::Screen));
    }
  } restore{*this, surface};
  active_surface_ = &surface;
  work(surface, pacer);
  // Runs only when the work returns normally; Restore's destructor then moves the screen back to
  // the canvas.
  transition_ended_(surface.Pixels(Layer::Screen));
}

}  // namespace saver::tool
