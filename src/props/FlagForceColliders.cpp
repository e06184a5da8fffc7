/*
 * Tells a ball that enters the trigger to lose its velocity, then plays the node's audio source if
 * it has one; other colliders are ignored.
 */
#include "props/FlagForceColliders.h"

#include "hole/Ball.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "props/PropBall.h"

void FlagForceColliders::OnTriggerEnter(kr::Collider* other) {
  Ball* ball = props::BallOf(other);
  if (!ball) return;
  ball->LostVelocity();
  if (auto* audio = GetNode()->GetComponent<kr::AudioSource>()) audio->Play();
}

KR_REGISTER(FlagForceColliders) { kr::RegisterClass<FlagForceColliders>("FlagForceColliders"); }
