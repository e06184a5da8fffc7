// Antialiased shapes painted on the CPU into a picture: icons and the window icon are made with it.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/PixelImage.h"

namespace kr {

// Every shape is a signed distance in pixels (negative inside), so shapes combine with min (union)
// and max (intersection) and their edges come out antialiased. Coordinates: origin top left, y down.
class ShapePainter {
 public:
  using Distance = std::function<float(Vec2 p)>;

  explicit ShapePainter(PixelImage& target) : target_(target) {}

  // Blends `color` over the picture wherever the shape covers a pixel (straight alpha).
  void Fill(const Distance& shape, const Color& color);
  // Makes the shape's area transparent again, antialiased at its edge.
  void Erase(const Distance& shape);
  // Every pixel becomes this colour (transparent white keeps filtered edges from darkening).
  void Clear(const Color& color = Color(1, 1, 1, 0));

  static float Circle(Vec2 p, Vec2 centre, float radius);
  static float Ring(Vec2 p, Vec2 centre, float radius, float thickness);  // band inside the radius
  static float RoundedBox(Vec2 p, Vec2 min, Vec2 max, float radius);
  static float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);
  static float Polygon(Vec2 p, const std::vector<Vec2>& points);
  static float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);  // approximate, good near the edge

 private:
  PixelImage& target_;
};

}  // namespace kr
