#pragma once
#include <functional>

#include "effects/MemorySurface.h"

namespace saver::tool {

// The screen of a show rendered off screen: a memory surface whose screen can be looked at any
// moment, also in the middle of a transition (Pixels(Layer::Screen)), and that tells when a
// transition has drawn its last step. Its transitions wait on the show's own pacer, so that their
// waits move the show's clock.
class CRenderSurface final : public CMemorySurface {
 public:
  // `transition_ended` sees the screen each time a transition has drawn its last step.
  CRenderSurface(Size size, std::function<void(const CPixelBuffer&)> transition_ended);

 protected:
  void UnbindLayers(bool finished) override;

 private:
  std::function<void(const CPixelBuffer&)> transition_ended_;
};

}  // namespace saver::tool
