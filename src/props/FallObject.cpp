/*
 * Lets a hanging body go when the ball hits it, and hangs it back on a reset. Start saves the pose
 * and launches StartUp, which fills in the body and arms the object after one second; hits before
 * that do nothing.
 */
#include "props/FallObject.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"
#include "props/PropBall.h"

void FallObject::Start() {
  position = GetNode()->GetPosition();
  rotation = GetNode()->GetRotation();
  stored_ = true;
  StartRoutine(StartUp());
}

kr::Routine FallObject::StartUp() {
  // Nothing falls while the scene settles.
  co_await kr::WaitSeconds(1);
  started = true;
  body = GetNode()->GetComponent<kr::Rigidbody>();
}

void FallObject::OnCollisionEnter(const kr::Collision& collision) {
  if (!started || !body || !props::OnBallLayer(collision)) return;
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->WakeUp();
  fallen = true;
}

void FallObject::ResetFall() {
  // Before Start there is no saved pose, and the default one would move the object to the origin.
  if (!stored_) return;
  // A reset in the first second can come before StartUp has set body, so it is looked up directly.
  kr::Rigidbody* b = body ? body.Get() : GetNode()->GetComponent<kr::Rigidbody>();
  if (!b) {
    GetNode()->SetPosition(position);
    GetNode()->SetRotation(rotation);
    fallen = false;
    return;
  }
  // Still while it is put back, then hanging again.
  b->SetVelocity(kr::Vec3(0.0f));
  b->SetAngularVelocity(kr::Vec3(0.0f));
  b->SetKinematic(true);
  b->SetUseGravity(false);
  b->SetPosition(position);
  b->SetRotation(rotation);
  fallen = false;
}

KR_REGISTER(FallObject) {
  using F = FallObject;
  kr::RegisterClass<F>("FallObject")
      .Field("body", &F::body)
      .Field("started", &F::started)
      .Field("position", &F::position)
      .Field("rotation", &F::rotation)
      .Property<bool>("fallen", [](F& f) { return f.fallen; }, nullptr)
      .Op("ResetFall", &F::ResetFall);
}
