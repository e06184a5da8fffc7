// The vertex of world-space quads (lines and sprites): position, colour, uv and the shape drawn from the uv.
#pragma once
#include <glm/glm.hpp>

namespace kr {

struct QuadVertex {
  glm::vec3 position;
  glm::vec4 color;
  glm::vec2 uv;
  glm::vec2 shape;  // kind (0 quad, 1 disc, 2 ring), ring thickness as a fraction of the radius
};

}  // namespace kr
