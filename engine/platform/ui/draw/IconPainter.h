// The game's icons drawn from shapes, chosen by a UI image's sprite name.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"
#include "platform/render/TextLayout.h"

namespace kr {

class ShapePainter;
class UiBatch;

// Names: "coin", "diamond", "padlock", "plus", "minus", "arrow", "eye" are painted in greys, so the image's
// colour gives them their colour (an earned coin is tinted gold, a spent one grey); the ground icons
// "floor" (floor boards), "rug", "sand" and "mat" (a putting mat) carry their own colours.
// The game adds its own pictures with Add (the engine's names stay the engine's); each is painted
// once, at its own size, on first use.
class IconPainter {
 public:
  // Paints on a transparent square `size` pixels wide (y down), as the built-in icons do.
  using Painter = std::function<void(ShapePainter& painter, float size)>;

  // Names() lists the built-in icons only.
  static const std::vector<std::string>& Names();
  static bool Has(std::string_view name);
  // One icon on a transparent square of `size` pixels; empty for an unknown name. GL-free.
  static PixelImage Paint(std::string_view name, int size);
  // Draws the icon fitted into `rect` (kept square, centred) from a shared atlas, multiplied by
  // `tint`. False for an unknown name.
  static bool Draw(UiBatch& ui, std::string_view name, const PixelRect& rect, const Color& tint);

  // A picture of the game's by a name no icon has yet; false (and nothing changes) otherwise.
  // `pixels` is the side it is painted at, so large pictures stay sharp.
  static bool Add(const std::string& name, int pixels, Painter paint);

  static constexpr int kCellSize = 128;
};

}  // namespace kr
