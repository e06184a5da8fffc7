#include "props/BeltConveyor.h"

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/MeshRenderer.h"
#include "props/BeltStripes.h"
#include "props/PropBall.h"

namespace {

// The box the ball rolls on: the belt's own, or a part on a child node that reports to it (a ramp's slope).
kr::BoxCollider* BeltBox(kr::Node* n) {
  if (auto* box = n->GetComponent<kr::BoxCollider>()) return box;
  for (kr::Node* child : n->GetChildren())
    if (auto* box = child->GetComponent<kr::BoxCollider>(); box && box->reportsTo.Get() == n) return box;
  return nullptr;
}

}  // namespace

void BeltConveyor::Start() {
  // A drawn belt shows its motion; a bare volume stays unseen.
  kr::Node* n = GetNode();
  kr::BoxCollider* box = BeltBox(n);
  if (!n->GetComponent<kr::MeshRenderer>() || !box || box->IsTrigger()) return;
  kr::Node* top = box->GetNode();
  if (top->GetComponent<BeltStripes>()) return;
  top->AddComponent<BeltStripes>()->belt = this;
}

void BeltConveyor::FixedUpdate() {
  // Contacts of the step are dispatched after it, so this runs before the next step's pushes.
  carrying = pushedThisStep_;
  pushedThisStep_ = false;
}

void BeltConveyor::OnTriggerStay(kr::Collider* other) { Push(other); }

void BeltConveyor::OnCollisionStay(const kr::Collision& collision) { Push(collision.collider); }

void BeltConveyor::Push(const kr::Collider* other) {
  kr::Rigidbody* body = props::BallBody(other);
  if (!body) return;
  body->AddForce(StepForce(kr::Time::fixedDeltaTime()));
  pushedThisStep_ = true;
}

KR_REGISTER(BeltConveyor) {
  using B = BeltConveyor;
  kr::RegisterClass<B>("BeltConveyor")
      .CheckedProperty<float>("speed", [](B& b) { return b.speed; },
                              [](B& b, const float& v) {
                                std::string why = props::FiniteProblem(v);
                                if (why.empty()) b.speed = v;
                                return why;
                              })
      .CheckedProperty<kr::Vec3>("dir", [](B& b) { return b.dir; },
                                 [](B& b, const kr::Vec3& v) {
                                   std::string why = props::FiniteProblem(v);
                                   if (why.empty()) b.dir = v;
                                   return why;
                                 })
      .Property<bool>("carrying", [](B& b) { return b.carrying; }, nullptr);
}
