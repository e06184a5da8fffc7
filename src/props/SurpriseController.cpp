/*
 * Runs a room's surprise as a small cycle of states. SurpriseTrigger lets the ball through the
 * roof; when the ball enters the volume the loads appear, the ball is thrown out and a colour wave
 * starts on the sprites. SurpriseReset closes the roof and hides the loads, and hiding the first
 * load is also what tells a running wave to stop.
 */
#include "props/SurpriseController.h"

#include "grounds/Grounds.h"
#include "hole/GameController.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"

void SurpriseController::Start() {
  // A room's surprise is the hole's, so the hole reset closes it.
  if (GameController* gc = GameController::In.Get(); gc && !gc->surprise) gc->surprise = this;
  // Starting through the reset gives a solid roof and hidden loads whatever state the scene set
  // up.
  SurpriseReset();
}

void SurpriseController::SetRoofTrigger(bool trigger) {
  kr::Node* r = roof.Get();
  if (!r) return;
  // A trigger collider reports contact but no longer blocks, so the roof opens without being
  // hidden.
  for (kr::Collider* c : r->GetComponentsInChildren<kr::Collider>(true)) c->SetTrigger(trigger);
}

void SurpriseController::SurpriseTrigger() { SetRoofTrigger(true); }

void SurpriseController::SurpriseReset() {
  SetRoofTrigger(false);
  for (kr::Ref<kr::Node>& load : loads)
    if (kr::Node* n = load.Get()) n->SetActive(false);
}

void SurpriseController::OnTriggerEnter(kr::Collider* other) {
  // The layer is read from the collider's own node, not from its body's node as props::OnBallLayer
  // does.
  if (!other || other->GetNode()->layer != Grounds::kBallLayer) return;
  for (kr::Ref<kr::Node>& load : loads)
    if (kr::Node* n = load.Get()) n->SetActive(true);
  if (kr::Rigidbody* body = other->GetAttachedRigidbody()) {
    // The ball is stopped first, so throwImpulse alone sets how it leaves.
    body->SetVelocity(kr::Vec3(0.0f));
    body->AddForce(throwImpulse, kr::ForceMode::Impulse);
  }
  StartRoutine(SpriteColorWave());
}

kr::Routine SurpriseController::SpriteColorWave() {
  waves_++;
  auto give = [this] {
    for (kr::Ref<kr::SpriteRenderer>& s : spriteRens)
      if (kr::SpriteRenderer* r = s.Get()) r->color = spriteColor;
  };
  // With an empty list, or a first load that is gone or inactive, no cycle begins.
  auto goingOn = [this] {
    GameController* gc = GameController::In.Get();
    kr::Node* first = loads.empty() ? nullptr : loads.front().Get();
    return !(gc && gc->gameset) && first && first->activeSelf();
  };
  // Tested between whole cycles only, so a wave always ends with the sprites clear.
  while (goingOn()) {
    // Alpha changes by one per second, so a single wave needs about half a second up to 0.5 and as
    // long back down. Waves that overlap all change the same spriteColor.
    while (spriteColor.a < 0.5f) {
      spriteColor.a += kr::Time::deltaTime();
      give();
      co_await kr::NextFrame();
    }
    while (spriteColor.a > 0.0f) {
      spriteColor.a -= kr::Time::deltaTime();
      give();
      co_await kr::NextFrame();
    }
  }
  waves_--;
}

KR_REGISTER(SurpriseController) {
  kr::RegisterClass<SurpriseController>("SurpriseController")
      .Field("roof", &SurpriseController::roof)
      .Field("loads", &SurpriseController::loads)
      .Field("spriteColor", &SurpriseController::spriteColor)
      .Field("spriteRens", &SurpriseController::spriteRens)
      .Field("throwImpulse", &SurpriseController::throwImpulse)
      .Op("SurpriseTrigger", &SurpriseController::SurpriseTrigger)
      .Op("SurpriseReset", &SurpriseController::SurpriseReset);
}
