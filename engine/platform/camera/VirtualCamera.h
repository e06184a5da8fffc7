// A virtual camera: while enabled it places the rendering camera in LateUpdate from its follow rig, kept
// in bounds by a CameraBounds on its node when there is one.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"

namespace kr {

class OrbitalFollow;
class FollowZoom;

class VirtualCamera : public Component {
 public:
  Ref<Node> follow;        // what the rig orbits
  Ref<Node> lookAt;        // what the camera aims at (defaults to follow)
  Ref<Camera> output;      // the rendering camera it drives
  float fieldOfView = 40;  // lens when no follow-zoom is present

  void Start() override;
  void LateUpdate() override;
  // Jumps to the rig's pose without damping (after a reset or when re-enabled).
  void Snap();
  void OnEnable() override;

 private:
  void Place(float dt, bool snap);
  bool snapNext_ = true;
  Vec3 followPosition_{0.0f};  // where the follow rig has damped to, before any bounds
};

}  // namespace kr
