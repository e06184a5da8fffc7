/*
 * Turns a collision with a node on the ball's layer into the end of the hole, through Restart,
 * which is also callable by name.
 */
#include "hole/HoleInHandler.h"

#include "hole/Ball.h"
#include "hole/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"

void HoleInHandler::OnCollisionEnter(const kr::Collision& collision) {
  if (collision.node && collision.node->layer == Ball::kLayer) Restart();
}

void HoleInHandler::Restart() {
  if (holeIn) return;
  // Set before the sound and GameSet, so further contacts stop at the test above.
  holeIn = true;
  if (auto* audio = GetNode()->GetComponent<kr::AudioSource>()) audio->Play();
  if (GameController* gc = GameController::In.Get()) gc->GameSet();
}

KR_REGISTER(HoleInHandler) {
  kr::RegisterClass<HoleInHandler>("HoleInHandler").Field("holeIn", &HoleInHandler::holeIn).Op("Restart", &HoleInHandler::Restart);
}
