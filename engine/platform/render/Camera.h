// A rendering camera: projection, clip planes, layer mask and draw order. Needs no GL.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace kr {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;            // higher draws later, on top
  uint32_t cullingMask = ~0u;    // layers this camera draws
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.55f, 0.68f, 0.80f, 1.0f};

  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Screen pixels with the origin bottom left; z is the distance in front of the camera.
  Vec3 WorldToScreenPoint(const Vec3& world, float screenWidth, float screenHeight) const;
  // A ray through a screen pixel (origin bottom left): returns origin and unit direction.
  void ScreenPointToRay(const Vec2& screen, float screenWidth, float screenHeight, Vec3& origin, Vec3& dir) const;
};

}  // namespace kr
