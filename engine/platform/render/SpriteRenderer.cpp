/*
 * Turns a node's transform and shape settings into four world-space vertices. The kind and ring
 * thickness travel with each vertex, and the quad shader cuts the disc or ring out of the quad by
 * uv. The registration at the end ties the public fields to their names.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

Vec3 SpriteRenderer::WorldCenter() const { return GetNode()->GetDrawPosition(); }

void SpriteRenderer::AppendQuad(const glm::mat4& cameraToWorld, std::vector<QuadVertex>& out) const {
  glm::mat4 m = GetNode()->GetDrawLocalToWorld();
  Vec3 centre(m[3]);
  Vec3 right, up;
  if (billboard) {
    // Only the scale comes from the node here; the axes are the camera's, normalised so that a
    // scaled camera doesn't resize the sprite.
    Vec3 scale = GetNode()->GetLossyScale();
    right = Vec3(glm::normalize(glm::vec3(cameraToWorld[0]))) * scale.x;
    up = Vec3(glm::normalize(glm::vec3(cameraToWorld[1]))) * scale.y;
  } else {
    right = Vec3(m[0]);
    up = Vec3(m[1]);
  }
  // Half the size goes to each side of the centre: a width of 2 reaches 1 left and 1 right.
  right *= size.x * 0.5f;
  up *= size.y * 0.5f;
  float kind = shape == SpriteShape::Quad ? 0.0f : shape == SpriteShape::Circle ? 1.0f : 2.0f;
  glm::vec2 sh(kind, ringThickness);
  glm::vec4 c = color.ToVec4();
  out.push_back({centre - right - up, c, {0, 0}, sh});
  out.push_back({centre + right - up, c, {1, 0}, sh});
  out.push_back({centre + right + up, c, {1, 1}, sh});
  out.push_back({centre - right + up, c, {0, 1}, sh});
}

}  // namespace kr

KR_REGISTER(SpriteRenderer) {
  kr::RegisterEnum<kr::SpriteShape>("SpriteShape", {{"Quad", 0}, {"Circle", 1}, {"Ring", 2}});
  kr::RegisterClass<kr::SpriteRenderer>("SpriteRenderer")
      .Field("color", &kr::SpriteRenderer::color)
      .Field("shape", &kr::SpriteRenderer::shape)
      .Field("size", &kr::SpriteRenderer::size)
      .Field("ringThickness", &kr::SpriteRenderer::ringThickness)
      .Field("billboard", &kr::SpriteRenderer::billboard)
      .Field("sortingOrder", &kr::SpriteRenderer::sortingOrder);
}
