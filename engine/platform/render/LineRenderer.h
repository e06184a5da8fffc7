// A polyline drawn as a ribbon that faces the camera, coloured along its length by a gradient.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/QuadVertex.h"

namespace kr {

class LineRenderer : public Component {
 public:
  LineRenderer();

  // Points are in world space, or in the node's space when this is false.
  bool useWorldSpace = true;
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Gradient colorGradient;
  bool loop = false;

  int GetPositionCount() const { return static_cast<int>(positions_.size()); }
  // New points start at the origin.
  void SetPositionCount(int count);
  void SetPosition(int index, const Vec3& position);  // ignored out of range
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColors(const Color& start, const Color& end) { colorGradient = Gradient(start, end); }

  std::vector<Vec3> WorldPositions() const;
  // Appends the ribbon's quads (four vertices each) facing the camera at `cameraPos`.
  void AppendQuads(const Vec3& cameraPos, std::vector<QuadVertex>& out) const;

 private:
  std::vector<Vec3> positions_;
};

}  // namespace kr
