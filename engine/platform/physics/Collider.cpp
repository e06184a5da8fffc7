/*
 * Passes a collider's life cycle on to the physics world: waking registers it, enabling marks the
 * structure dirty, disabling detaches it and destruction unregisters it. No Bullet object is made
 * here; that is left to the world's sync.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace kr {

Collider::Collider() = default;

Collider::~Collider() {
  if (registered_) PhysicsWorld::Get().Unregister(this);
}

void Collider::Awake() {
  Physics::Install();
  PhysicsWorld::Get().Register(this);
}
void Collider::OnEnable() { PhysicsWorld::Get().MarkStructureDirty(); }
void Collider::OnDisable() { PhysicsWorld::Get().Detach(this); }
void Collider::OnDestroy() { PhysicsWorld::Get().Unregister(this); }

void Collider::SetTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // A trigger is a different kind of object; the next sync makes it anew.
  if (registered_) PhysicsWorld::Get().Detach(this);
}

// body_ counts only while mode_ says the collider is placed in the world; otherwise the nodes are
// searched afresh.
Rigidbody* Collider::GetAttachedRigidbody() const {
  if (mode_ != Mode::None) return body_;
  return GetNode() ? PhysicsWorld::FindBody(GetNode()) : nullptr;
}

std::string Collider::Describe(const char* className) const {
  return std::string(className) + " on '" + (GetNode() ? GetNode()->name : std::string("?")) + "'";
}

}  // namespace kr

KR_REGISTER(Collider) {
  using kr::Collider;
  // isTrigger goes through SetTrigger because a change has to detach the old object; the other two
  // are written directly.
  kr::RegisterClass<Collider>("Collider")
      .Property<bool>("isTrigger", [](Collider& c) { return c.IsTrigger(); },
                      [](Collider& c, const bool& v) { c.SetTrigger(v); })
      .Field("center", &Collider::center)
      .Field("material", &Collider::material);
}
