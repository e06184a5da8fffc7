// What a surface looks like: colour with alpha, blend mode, a procedural pattern, shininess.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace kr {

enum class RenderMode {
  Opaque,  // alpha ignored
  Fade,    // blended by alpha, sorted back to front, no depth write
};

// Procedural surface patterns in world space, so a floor reads as wood, tiles or carpet without textures.
enum class SurfacePattern { None, Planks, Tiles, Noise, Checker };

class Material {
 public:
  Material() = default;
  explicit Material(const Color& c, RenderMode mode = RenderMode::Opaque) : color(c), renderMode(mode) {}

  std::string name = "Material";
  Color color{1, 1, 1, 1};
  RenderMode renderMode = RenderMode::Opaque;
  SurfacePattern pattern = SurfacePattern::None;
  Color patternColor{0, 0, 0, 1};  // the pattern's second colour, mixed in by its own alpha
  float patternScale = 10.0f;      // world units per pattern cell
  float smoothness = 0.3f;         // 0 matte .. 1 glossy highlight
  bool unlit = false;
  // A see-through surface that still casts a whole shadow (a solid thing faded out, not glass or water).
  bool solidShadow = false;

  std::shared_ptr<Material> Copy() const { return std::make_shared<Material>(*this); }
  bool IsTransparent() const { return renderMode == RenderMode::Fade; }
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // Every look parameter but the colour; opaque surfaces with equal keys can share a batch.
  size_t LookKey() const;
};

}  // namespace kr
