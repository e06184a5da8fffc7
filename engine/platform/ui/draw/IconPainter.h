// The game's icons drawn from shapes, chosen by a UI image's sprite name.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextLayout.h"

namespace kr {

class UiBatch;

// Names: "coin", "diamond", "padlock", "plus", "minus", "arrow", "eye" are painted in greys, so the image's
// colour gives them their colour (an earned coin is tinted gold, a spent one grey); the ground icons
// "floor" (floor boards), "rug", "sand" and "mat" (a putting mat) carry their own colours.
class IconPainter {
 public:
  static const std::vector<std::string>& Names();
  static bool Has(std::string_view name);
  // One icon on a transparent square of `size` pixels; empty for an unknown name. GL-free.
  static PixelImage Paint(std::string_view name, int size);
  // Draws the icon fitted into `rect` (kept square, centred) from a shared atlas, multiplied by
  // `tint`. False for an unknown name.
  static bool Draw(UiBatch& ui, std::string_view name, const PixelRect& rect, const Color& tint);

  static constexpr int kCellSize = 128;
};

}  // namespace kr
