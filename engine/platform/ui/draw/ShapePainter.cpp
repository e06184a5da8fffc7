/*
 * Paints shapes pixel by pixel: Fill and Erase call a distance function at each pixel centre, turn
 * the result into coverage and rewrite the pixels that have some. The static functions below
 * supply those distances and touch no picture. Cost grows with the whole picture's area, however
 * small the shape is.
 */
#include "platform/ui/draw/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace kr {

namespace {

// Rounds rather than truncates, so a stored byte turned into a float and back comes out unchanged.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Coverage of the pixel whose centre has this distance: a one-pixel ramp across the edge.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

void ShapePainter::Clear(const Color& c) {
  Rgba8 px{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
  for (int y = 0; y < target_.Height(); ++y)
    for (int x = 0; x < target_.Width(); ++x) target_.Set(x, y, px);
}

void ShapePainter::Fill(const Distance& shape, const Color& color) {
  for (int y = 0; y < target_.Height(); ++y)
    for (int x = 0; x < target_.Width(); ++x) {
      float cover = Coverage(shape(Vec2(x + 0.5f, y + 0.5f)));
      if (cover <= 0.0f) continue;
      float sa = color.a * cover;
      Rgba8 d = target_.At(x, y);
      float da = d.a / 255.0f;
      // Source over destination in straight alpha. Half coverage of an opaque colour on an empty
      // pixel gives alpha 0.5, and dividing by outA below keeps the colour at full strength
      // instead of darkening it.
      float outA = sa + da * (1.0f - sa);
      if (outA <= 0.0f) continue;
      auto mix = [&](float s, uint8_t dst) { return (s * sa + dst / 255.0f * da * (1.0f - sa)) / outA; };
      target_.Set(x, y, {ToByte(mix(color.r, d.r)), ToByte(mix(color.g, d.g)), ToByte(mix(color.b, d.b)), ToByte(outA)});
    }
}

void ShapePainter::Erase(const Distance& shape) {
  for (int y = 0; y < target_.Height(); ++y)
    for (int x = 0; x < target_.Width(); ++x) {
      float cover = Coverage(shape(Vec2(x + 0.5f, y + 0.5f)));
      if (cover <= 0.0f) continue;
      Rgba8 d = target_.At(x, y);
      // Only alpha shrinks; the colour stays, so a half-covered opaque pixel becomes the same
      // colour at alpha 128.
      d.a = ToByte(d.a / 255.0f * (1.0f - cover));
      target_.Set(x, y, d);
    }
}

float ShapePainter::Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float ShapePainter::Ring(Vec2 p, Vec2 centre, float radius, float thickness) {
  float half = thickness * 0.5f;
  // Distance from the band's middle circle. Radius 10 and thickness 2 put that circle at 9, so the
  // edges fall at 8 and 10.
  return std::abs(glm::length(p - centre) - (radius - half)) - half;
}

float ShapePainter::RoundedBox(Vec2 p, Vec2 min, Vec2 max, float radius) {
  Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // A corner radius can't exceed half the shorter side, or the arcs would overlap.
  radius = std::min({radius, half.x, half.y});
  Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float ShapePainter::Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // Two equal ends have no direction to project on; t stays 0 and the shape becomes a circle round
  // a.
  float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t)) - halfWidth;
}

float ShapePainter::Polygon(Vec2 p, const std::vector<Vec2>& pts) {
  // Too few points enclose nothing; the huge distance gives zero coverage.
  if (pts.size() < 3) return 1e9f;
  float d2 = 1e18f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    Vec2 a = pts[j], b = pts[i], e = b - a, w = p - a;
    // The floor on the divisor covers repeated points, whose edge has length zero.
    float t = std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f), 0.0f, 1.0f);
    Vec2 closest = w - e * t;
    d2 = std::min(d2, glm::dot(closest, closest));
    // Even-odd crossing test along +x.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x)) inside = !inside;
  }
  float d = std::sqrt(d2);
  return inside ? -d : d;
}

float ShapePainter::Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Distance in the unit circle's space, scaled back by the smaller radius: exact on circles,
  // close enough at the edge for a one-pixel antialiasing ramp.
  Vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

}  // namespace kr
