#include "hole/Ball.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

bool Ball::IsGroundTag(const std::string& tag) { return Grounds::FromTag(tag) != nullptr; }

kr::Rigidbody* Ball::Body() {
  if (!rigid) rigid = GetNode()->GetComponent<kr::Rigidbody>();
  return rigid.Get();
}

void Ball::Start() { rigid = GetNode()->GetComponent<kr::Rigidbody>(); }

// The engine's bodies have no spin limit, and the shot's spin impulse would turn a light ball thousands of
// times a second. A ball keeps at most the spin of rolling at its speed over the ground, so a shot lands
// rolling and a roll on the ground is never touched.
void Ball::LimitSpin(kr::Rigidbody& body) {
  kr::Vec3 v = body.GetVelocity();
  auto* sphere = GetNode()->GetComponent<kr::SphereCollider>();
  float radius = sphere ? sphere->radius : 0.5f;
  float limit = std::max(kMinSpinLimit, glm::length(kr::Vec2(v.x, v.z)) / radius);
  kr::Vec3 w = body.GetAngularVelocity();
  float spin = glm::length(w);
  if (spin > limit) body.SetAngularVelocity(w * (limit / spin));
}

void Ball::FixedUpdate() {
  kr::Rigidbody* body = Body();
  if (!body) return;
  LimitSpin(*body);
  GetRayCast(0.51f);
  onFurniture = false;
  kr::Vec3 v = body->GetVelocity();
  float speed = glm::length(v);
  // A ball on the ground that only sinks onto it or is pushed slowly out of it by the physics is settling,
  // not moving (that would take the pull stick away from a finger on it).
  bool settling = isGround && glm::length(kr::Vec2(v.x, v.z)) <= minVelocity && std::abs(v.y) < kSettleSpeed;
  isMove = speed > minVelocity && !settling;
  if (!isMove && isGround) body->SetVelocity(kr::Vec3(0.0f));
  if (isGround || isMove) {
    stopTime = 0;
  } else {
    // Resting on furniture that is no ground: after a while it counts as lying on the ground below.
    stopTime += kr::Time::deltaTime();
    if (stopTime > 3) {
      GetRayCast(kr::Physics::kInfinity);
      onFurniture = isGround;
    }
  }
  if (!isGround) isMove = true;
}

void Ball::GetRayCast(float range) {
  isGround = false;
  kr::RaycastHit hit;
  if (!kr::Physics::Raycast(GetNode()->GetPosition(), kr::Vec3(0, -1, 0), range, kGroundMask, hit)) return;
  if (!hit.node || !IsGroundTag(hit.node->tag)) return;
  state = hit.node->tag;
  isGround = true;
}

bool Ball::isFree() const { return !isGround || isMove; }

void Ball::DownVelocity(float value) {
  if (kr::Rigidbody* body = Body()) body->SetVelocity(body->GetVelocity() - body->GetVelocity() * value);
}

void Ball::LostVelocity() {
  if (kr::Rigidbody* body = Body()) body->SetVelocity(kr::Vec3(0.0f));
}

KR_REGISTER(Ball) {
  kr::RegisterClass<Ball>("Ball")
      .Field("rigid", &Ball::rigid)
      .Field("isMove", &Ball::isMove)
      .Field("isGround", &Ball::isGround)
      .Field("minVelocity", &Ball::minVelocity)
      .Field("stopTime", &Ball::stopTime)
      .Field("onFurniture", &Ball::onFurniture)
      .Field("state", &Ball::state)
      .Op("GetRayCast", &Ball::GetRayCast)
      .Op("isFree", &Ball::isFree)
      .Op("DownVelocity", &Ball::DownVelocity)
      .Op("LostVelocity", &Ball::LostVelocity);
}
