// The game's icon, a golf ball on a putting green, painted in code for the window and the desktop entry.
#pragma once
#include "platform/render/PixelImage.h"

struct SDL_Window;

namespace kr {

class GameIcon {
 public:
  // A square picture of `size` pixels with transparent corners.
  static PixelImage Paint(int size);
  // Gives the window the icon; false (nothing changed) when SDL cannot make the surface.
  static bool ApplyTo(SDL_Window* window, int size = 64);
};

}  // namespace kr
