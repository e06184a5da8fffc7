/*
 * Poses the virtual camera's own node from its rig, then copies pose and lens to the output
 * camera. Place does this in a fixed order, because the aim and the zoom distance both depend on
 * the position left after the bounds. LateUpdate runs it with damping; Snap, and the first
 * LateUpdate after enabling, jump straight to the goal.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraBounds.h"
#include "platform/camera/FollowZoom.h"
#include "platform/camera/OrbitalFollow.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace kr {

void VirtualCamera::Start() { Snap(); }

// The damped position may be stale after a spell disabled, so the next update must not ease from
// it.
void VirtualCamera::OnEnable() { snapNext_ = true; }

void VirtualCamera::LateUpdate() {
  Place(Time::deltaTime(), snapNext_);
  snapNext_ = false;
}

void VirtualCamera::Snap() { Place(0, true); }

void VirtualCamera::Place(float dt, bool snap) {
  Node* self = GetNode();
  Node* target = follow.Get();
  Node* aim = lookAt ? lookAt.Get() : target;
  Vec3 pos = self->GetPosition();
  // Where the target is drawn, so the camera moves as evenly as what it watches.
  const Vec3 targetAt = target ? target->GetDrawPosition() : Vec3(0.0f);
  const Vec3 aimAt = aim ? aim->GetDrawPosition() : Vec3(0.0f);
  if (target) {
    // The damping runs on the free position; the bounds only decide how much of it the camera may take.
    if (auto* orbit = self->GetComponent<OrbitalFollow>()) {
      Vec3 desired = orbit->DesiredPosition(targetAt);
      followPosition_ = snap ? desired : orbit->Damp(followPosition_, desired, dt);
    } else {
      followPosition_ = pos;
    }
    pos = followPosition_;
    if (auto* bounds = self->GetComponent<CameraBounds>(); bounds && bounds->IsEnabled())
      pos = bounds->Follow(targetAt, pos, dt, snap);
    self->SetPosition(pos);
  }
  // Without a follow target pos is still the node's own position, so a lookAt alone turns the
  // camera in place.
  if (aim) self->SetRotation(LookRotation(aimAt - pos));
  if (auto* zoom = self->GetComponent<FollowZoom>(); zoom && aim) {
    float desired = zoom->FieldOfViewFor(glm::length(aimAt - pos));
    // Eases from last frame's value, so fieldOfView is also the zoom's state, and a value set from
    // outside does not last while a zoom and an aim exist.
    fieldOfView = snap ? desired : zoom->Damp(fieldOfView, desired, dt);
  }
  if (Camera* cam = output.Get()) {
    cam->GetNode()->SetPosition(self->GetPosition());
    cam->GetNode()->SetRotation(self->GetRotation());
    cam->fieldOfView = fieldOfView;
  }
}

}  // namespace kr

KR_REGISTER(VirtualCamera) {
  kr::RegisterClass<kr::VirtualCamera>("VirtualCamera")
      .Field("follow", &kr::VirtualCamera::follow)
      .Field("lookAt", &kr::VirtualCamera::lookAt)
      .Field("output", &kr::VirtualCamera::output)
      .Field("fieldOfView", &kr::VirtualCamera::fieldOfView)
      .Property<bool>("enabled", [](kr::VirtualCamera& c) { return c.IsEnabled(); },
                      [](kr::VirtualCamera& c, const bool& on) { c.SetEnabled(on); })
      .Op("Snap", &kr::VirtualCamera::Snap);
}
