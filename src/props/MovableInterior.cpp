/*
 * Records the node's pose when the scene starts and puts it back on request, through the physics
 * body if the node has one.
 */
#include "props/MovableInterior.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

void MovableInterior::Start() {
  position = GetNode()->GetPosition();
  rotation = GetNode()->GetRotation();
  stored_ = true;
}

void MovableInterior::ResetTransform() {
  // Until Start has run, the fields do not hold the node's own pose, so an early reset does
  // nothing.
  if (!stored_) return;
  if (auto* body = GetNode()->GetComponent<kr::Rigidbody>()) {
    body->SetPosition(position);
    body->SetRotation(rotation);
    // Without clearing both velocities, a piece still sliding or spinning would drift off the
    // restored pose.
    body->SetVelocity(kr::Vec3(0.0f));
    body->SetAngularVelocity(kr::Vec3(0.0f));
  } else {
    GetNode()->SetPosition(position);
    GetNode()->SetRotation(rotation);
  }
}

KR_REGISTER(MovableInterior) {
  using M = MovableInterior;
  kr::RegisterClass<M>("MovableInterior")
      .Field("position", &M::position)
      .Field("rotation", &M::rotation)
      .Op("ResetTransform", &M::ResetTransform);
}
