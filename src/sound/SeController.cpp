/*
 * Makes a short-lived copy of a sound template and lets the copy look after itself. Copy builds
 * the new node inactive, so the caller can still set vol or rig; activating it runs OnEnable,
 * which sets the opening volume, plays and starts Watch. From then on Watch alone owns the node's
 * lifetime, and nobody should hold the pointer beyond the frame that made it.
 */
#include "sound/SeController.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "state/GlobalDatas.h"

namespace {
// Linear in speed and capped at 1: with full at 15, a speed of 6 gives 0.4.
float SpeedVolume(const kr::Rigidbody& body, float full) {
  return std::clamp(glm::length(body.GetVelocity()) / full, 0.0f, 1.0f);
}
}  // namespace

SeController* SeController::Copy(kr::Node* templ) {
  if (!templ) return nullptr;
  auto* source = templ->GetComponent<kr::AudioSource>();
  auto* se = templ->GetComponent<SeController>();
  if (!source || !se) return nullptr;
  kr::Node* parent = templ->GetParent();
  kr::Node* node = parent ? parent->CreateChild(templ->name) : templ->GetScene()->CreateNode(templ->name);
  // Inactive before the components are added, so OnEnable does not run while vol and rig are still
  // at their defaults.
  node->SetActive(false);
  node->layer = templ->layer;
  node->SetLocalPosition(templ->GetLocalPosition());
  node->SetLocalRotation(templ->GetLocalRotation());
  auto* s = node->AddComponent<kr::AudioSource>();
  s->clip = source->clip;
  s->volume = source->volume;
  s->loop = source->loop;
  s->useGameTime = source->useGameTime;
  auto* copy = node->AddComponent<SeController>();
  copy->vol = se->vol;
  copy->rig = se->rig;
  return copy;
}

void SeController::OnEnable() {
  auto* source = GetNode()->GetComponent<kr::AudioSource>();
  if (!source) return;
  source->volume = vol;
  // Replaces vol when there is a body. A speed of 2 opens at 2/15 = 0.13 and passes Watch's first
  // test; Watch then sets 2/30 = 0.07, and the next frame ends it.
  if (kr::Rigidbody* body = rig.Get()) source->volume = SpeedVolume(*body, 15.0f);
  // The sound switch off: the copy is as quiet as one never heard, and goes at once.
  if (GlobalDatas::soundOff) source->volume = 0.0f;
  source->Play();
  StartRoutine(Watch());
}

kr::Routine SeController::Watch() {
  auto* source = GetNode()->GetComponent<kr::AudioSource>();
  for (;;) {
    if (!source->isPlaying() || source->volume <= kQuiet) {
      source->Stop();
      kr::Node::Destroy(GetNode());
      co_return;
    }
    if (kr::Rigidbody* body = rig.Get()) source->volume = SpeedVolume(*body, 30.0f);
    co_await kr::NextFrame();
  }
}

KR_REGISTER(SeController) {
  kr::RegisterClass<SeController>("SeController").Field("vol", &SeController::vol).Field("rig", &SeController::rig);
}
