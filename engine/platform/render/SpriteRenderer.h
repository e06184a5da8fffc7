// A flat coloured shape in the node's xy plane (a quad, a disc or a ring): markers and blinking lights.
#pragma once
#include <glm/glm.hpp>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/QuadVertex.h"

namespace kr {

enum class SpriteShape { Quad, Circle, Ring };

class SpriteRenderer : public Component {
 public:
  Color color{1, 1, 1, 1};
  SpriteShape shape = SpriteShape::Quad;
  Vec2 size{1.0f, 1.0f};        // local units, before the node's scale
  float ringThickness = 0.15f;  // fraction of the radius
  bool billboard = false;       // face the camera instead of lying in the node's plane
  int sortingOrder = 0;         // higher draws later among sprites at the same distance

  // Appends four vertices; `cameraToWorld` gives the camera's axes for billboards.
  void AppendQuad(const glm::mat4& cameraToWorld, std::vector<QuadVertex>& out) const;
  Vec3 WorldCenter() const;
};

}  // namespace kr
