/*
 * Keeps the stage's background colour in step with the screen: a window fill records the colour
 * and then paints the whole screen with it.
 */
#include "render/OffscreenStage.h"

namespace saver::tool {

COffscreenStage::COffscreenStage(Size screen, std::function<void(const CPixelBuffer&)> transition_ended)
    : size_(screen), screen_(screen, std::move(transition_ended)) {}

void COffscreenStage::FillWindow(std::uint32_t colour) {
  background_ = colour;
  screen_.Fill(Layer::Screen, Rect::FromSize(0, 0, size_.width, size_.height), colour);
}

}  // namespace saver::tool
