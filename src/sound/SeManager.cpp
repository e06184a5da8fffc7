/*
 * Turns contacts and trigger entries on a prop into sounds. Each event picks one template by what
 * was hit, copies it through SeController, sets the loudness while the copy is still inactive and
 * then activates it. Both handlers stay silent until StartUp has set started.
 */
#include "sound/SeManager.h"

#include <algorithm>

#include "grounds/Grounds.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "sound/SeController.h"

namespace {
bool Resetting() {
  GameController* gc = GameController::In.Get();
  return gc && gc->reseting;
}
}  // namespace

void SeManager::Start() { StartRoutine(StartUp()); }

kr::Routine SeManager::StartUp() {
  co_await kr::WaitSeconds(1.0f);
  started = true;
}

void SeManager::OnCollisionEnter(const kr::Collision& collision) {
  if (!started || Resetting()) return;
  kr::Node* templ =
      collision.node && collision.node->layer == Grounds::kBallLayer ? seObjectColBall.Get() : seObjectColOther.Get();
  // A contact on the named collider outranks the choice by layer; one such point among the
  // contacts is enough.
  if (!seColName.empty())
    for (const kr::ContactPoint& p : collision.contacts)
      if (p.thisCollider && p.thisCollider->GetNode()->name == seColName) templ = seObjectColName.Get();
  SeController* copy = SeController::Copy(templ);
  // Without a template there is no hit sound, and the sliding sound below is left out with it.
  if (!copy) return;
  // With fullImpulse at 30 an impulse of 15 plays at 0.5, while one of 2 gives 0.07, under
  // SeController::kQuiet.
  copy->vol = std::clamp(glm::length(collision.impulse) / fullImpulse, 0.0f, 1.0f);
  copy->GetNode()->SetActive(true);
  if (SeController* slide = SeController::Copy(seObjectVel.Get())) {
    // The prop's own body goes in before activation, because OnEnable reads it for the opening
    // volume.
    slide->rig = kr::Ref<kr::Rigidbody>(GetNode()->GetComponent<kr::Rigidbody>());
    slide->GetNode()->SetActive(true);
  }
}

void SeManager::OnTriggerEnter(kr::Collider* other) {
  if (!started || !other) return;
  kr::Node* templ = other->GetNode()->layer == Grounds::kBallLayer ? seObjectTriBall.Get() : seObjectTriOther.Get();
  SeController* copy = SeController::Copy(templ);
  if (!copy) return;
  // A collider without a body of its own stands still: silent.
  kr::Rigidbody* body = other->GetAttachedRigidbody();
  // The speed is that of the body entering, not of this prop; 30 or more plays at full volume.
  float speed = body ? glm::length(body->GetVelocity()) : 0.0f;
  copy->vol = std::clamp(speed / 30.0f, 0.0f, 1.0f);
  copy->GetNode()->SetActive(true);
}

KR_REGISTER(SeManager) {
  kr::RegisterClass<SeManager>("SeManager")
      .Field("seObjectColBall", &SeManager::seObjectColBall)
      .Field("seObjectColOther", &SeManager::seObjectColOther)
      .Field("seObjectTriBall", &SeManager::seObjectTriBall)
      .Field("seObjectTriOther", &SeManager::seObjectTriOther)
      .Field("seColName", &SeManager::seColName)
      .Field("seObjectColName", &SeManager::seObjectColName)
      .Field("seObjectVel", &SeManager::seObjectVel)
      .Field("started", &SeManager::started)
      .Field("fullImpulse", &SeManager::fullImpulse);
}
