// A colour gradient of colour keys and alpha keys, evaluated at 0..1 (line renderers, power gauge).
#pragma once
#include <vector>

#include "platform/core/Math.h"

namespace kr {

struct GradientColorKey {
  Color color;  // its alpha is used only when the gradient has no alpha keys
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

class Gradient {
 public:
  Gradient() = default;
  // A two-key gradient from `a` at 0 to `b` at 1, alpha included.
  Gradient(const Color& a, const Color& b);

  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys = {});
  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

  // Linear between the keys around t; clamped to the first and last key outside them. White when empty.
  Color Evaluate(float t) const;
  bool operator==(const Gradient& o) const;

 private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
};

}  // namespace kr
