/*
 * Works out the pixels per canvas unit for a frame that may differ in size from the input screen.
 */
#include "platform/ui/draw/CanvasMapping.h"

#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace kr {

CanvasMapping CanvasMapping::For(const Canvas& canvas, int frameWidth, int frameHeight) {
  Vec2 screen = Input::ScreenSize();
  float k = canvas.ScaleFactor();
  CanvasMapping m;
  // With k = 2 and a frame half as wide as the screen, one unit covers 2 * 0.5 = 1 pixel.
  m.scaleX = k * static_cast<float>(frameWidth) / screen.x;
  m.scaleY = k * static_cast<float>(frameHeight) / screen.y;
  m.frameHeight = static_cast<float>(frameHeight);
  return m;
}

}  // namespace kr
