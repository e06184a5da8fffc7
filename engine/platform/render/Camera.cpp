/*
 * Builds view and projection matrices from the camera's node and lens fields, then uses their
 * product to map world points to pixels and its inverse to turn pixels into rays. Both directions
 * share one left-handed convention with depth from -1 to 1.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

glm::mat4 Camera::ViewMatrix() const {
  const Node* n = GetNode();
  Vec3 eye = n->GetPosition();
  return glm::lookAtLH(eye, eye + n->Forward(), n->Up());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, float w, float h) const {
  glm::vec4 clip = ProjectionMatrix(w / h) * ViewMatrix() * glm::vec4(world, 1.0f);
  // Saved before the clamp below, which only guards the division; negative means behind the
  // camera.
  float depthInFront = clip.w;
  if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
  Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depthInFront};
}

void Camera::ScreenPointToRay(const Vec2& s, float w, float h, Vec3& origin, Vec3& dir) const {
  glm::mat4 inv = glm::inverse(ProjectionMatrix(w / h) * ViewMatrix());
  // Undoes WorldToScreenPoint's mapping: with w = 800, s.x = 600 gives 0.5.
  Vec2 ndc(s.x / w * 2 - 1, s.y / h * 2 - 1);
  glm::vec4 a = inv * glm::vec4(ndc, -1, 1);
  glm::vec4 b = inv * glm::vec4(ndc, 1, 1);
  // The origin lies on the near plane, not at the eye.
  origin = Vec3(a) / a.w;
  dir = glm::normalize(Vec3(b) / b.w - origin);
}

}  // namespace kr

KR_REGISTER(Camera) {
  kr::RegisterClass<kr::Camera>("Camera")
      .Field("fieldOfView", &kr::Camera::fieldOfView)
      .Field("nearClipPlane", &kr::Camera::nearClipPlane)
      .Field("farClipPlane", &kr::Camera::farClipPlane)
      .Field("depth", &kr::Camera::depth)
      .Field("cullingMask", &kr::Camera::cullingMask)
      .Field("backgroundColor", &kr::Camera::backgroundColor);
}
