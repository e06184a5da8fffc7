// GameController, aim and shot: the pull stick and the angle slider become a target, a launch and a stroke.
#include <algorithm>

#include "hole/Ball.h"
#include "hole/GameController.h"
#include "hole/ProjectileMath.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Joystick.h"

using kr::Vec3;

void GameController::UpdateGauges() {
  // PullTarget turns the pull by this yaw, so the aim follows the camera.
  if (cam) camAngle = cam->GetNode()->GetEulerAngles();
  if (angleLine) angleLine->SetRotation(kr::QuatFromEuler(Vec3(0, 0, SliderValue())));
  if (powerLine) {
    if (cam) powerLine->GetNode()->SetRotation(cam->GetNode()->GetRotation());
    // The line falls back to its resting depth, z, unless PullTarget bends it again.
    powerLinePos.x = 0;
    powerLinePos.y = 0;
    powerLine->SetPosition(1, Vec3(0, 0, powerLinePos.z));
  }
}

// Detects the release by comparing the last pull, still held in targetPosition, with a stick now
// at 0. It must therefore run before PullTarget, which overwrites that pull with zero. True means
// Fire was called, though Fire may still refuse during the cooldown.
bool GameController::ReleaseShot() {
  // The stick reads exactly 0 once the finger has left it, but also while a finger still down rests in its
  // dead zone: that is no release.
  if (glm::length(targetPosition) < 0.1f || !pullStick || pullStick->IsHeld() || pullStick->Horizontal() != 0 ||
      pullStick->Vertical() != 0)
    return false;
  // Cleared before the next test, so one pull is released once, whether it fires or not.
  targetPosition = Vec3(0.0f);
  // A pull too short to have aimed (or one after the hole is over) fires nothing, not the last aim.
  if (!aimSinceRest_ || gameset) return false;
  Fire();
  return true;
}

void GameController::TrackBall() {
  kr::Node* ballNode = ball->GetNode();
  if (aimPoint) aimPoint->SetPosition(ballNode->GetPosition());
  // A resting ball takes the target back to itself, so PullTarget's offset starts from the ball
  // and does not add to the previous one. In flight the target stays where it was aimed.
  if (targetPoint && ball->isGround && !ball->isMove)
    targetPoint->SetPosition(ballNode->GetPosition() - Vec3(0, 0.5f, 0));

  standby = glm::length(targetPosition) > 0;
  bool held = kr::Input::GetMouseButton(0);
  // Pushing the stick up during a pull raises the mark. PullTarget then zeroes targetPosition, so
  // standby is false on the next pass, and the mark lasts until the button is let go.
  if (standby) shotCancel = pullStick && pullStick->Vertical() > 0 && held;
  else shotCancel = shotCancel && held;
  if (cancelView) cancelView->SetActive(shotCancel);
}

void GameController::PullTarget() {
  float h = pullStick ? pullStick->Horizontal() : 0.0f;
  float v = pullStick ? pullStick->Vertical() : 0.0f;
  targetPosition.x = h;
  // Only a backward pull aims; without one the sideways part is dropped as well.
  targetPosition.z = v < 0 ? v : 0.0f;
  if (targetPosition.z == 0) targetPosition.x = 0;
  targetPosition.y = 0;

  float dt = kr::Time::deltaTime();
  if (!standby) {
    putterZoomValue = std::max(0.0f, putterZoomValue - 20 * dt);
    return;
  }

  float m = BallState();
  // At 20 a second the zoom takes 1 s to fill, and the branch above empties it at the same rate.
  if (OnPuttingGround()) putterZoomValue = std::min(20.0f, putterZoomValue + 20 * dt);

  float value = SliderValue();
  float top = SliderMax();
  // Steep shots reach less far: from half the slider's range to its top the reach falls to the limit.
  if (m == initialDistance) {
    // With a top of 60, a value of 45 gives t = 0.5, halfway between initialDistance and
    // topLimitDistance.
    float t = kr::InverseLerp(top / 2, top, value);
    m = m + (topLimitDistance - m) * t;
  }
  // Flat shots are shortened too: with a top of 60, a value of 15 gives 0.5. At 0 the factor is
  // held at 0.1, so a putt still has some reach.
  float a = kr::InverseLerp(0, top / 2, value);
  if (a <= 0) a = 0.1f;
  m *= a;

  // The pull is negative, so the sign turns it forward: -0.5 with m at 100 becomes 50 ahead.
  targetPosition.z = -(targetPosition.z * m);
  if (transposer) transposer->headingBias += targetPosition.x * 0.75f;
  targetPosition = kr::QuatFromEuler(Vec3(0, camAngle.y, 0)) * targetPosition;
  if (!targetPoint) return;
  targetPoint->SetPosition(targetPoint->GetPosition() + targetPosition);

  float dist = glm::distance(ball->GetNode()->GetPosition(), targetPoint->GetPosition());
  float p = kr::InverseLerp(0, m, dist);
  powerLinePos.y = 10 * p;
  // Strong shots are less precise: the target strays with the shaker's wander.
  float s = p >= 0.5f ? p : 0.0f;
  Vec3 shake = shakeTransform ? shakeTransform->GetPosition() : Vec3(0.0f);
  powerLinePos.x = a * s * shake.x;
  powerLinePos.y += a * s * shake.y;
  targetPoint->SetLocalPosition(targetPoint->GetLocalPosition() +
                                Vec3(10 * a * s * shake.y, 0, 10 * a * s * shake.x));
  if (powerLine) {
    powerLine->SetPosition(1, powerLinePos);
    powerLine->colorGradient = dist >= m - 1 ? lineGradientMax : lineGradientNormal;
  }
  // Comes after the shake, so the launch is solved for the strayed target.
  SetTargetWithAngle(targetPoint->GetPosition(), value);
  aimSinceRest_ = true;
}

// Solves the launch from the fire point, or the ball without one, and keeps speed and flight time
// for Fire. The offset is split into ground distance and drop: from (0, 1, 0) to (3, 0, 4) is 5
// across and 1 down, the drop passed as -d.y.
void GameController::SetTargetWithAngle(Vec3 point, float angle) {
  Vec3 origin = firePoint ? firePoint->GetPosition() : ball->GetNode()->GetPosition();
  Vec3 d = point - origin;
  Vec3 h(d.x, 0, d.z);
  float distance = glm::length(h);
  float g = glm::length(kr::Physics::GetGravity());
  float rad = angle * kr::kPi / 180.0f;
  currentSpeed = ProjectileMath::LaunchSpeed(distance, -d.y, g, rad);
  if (shootBase)
    shootBase->SetRotation(kr::LookRotation(h, Vec3(0, 1, 0)) * kr::QuatFromEuler(Vec3(-90, -90, 0)));
  // Fire launches along the turret's up axis, so this rotation decides the direction of the shot.
  if (turret)
    turret->SetLocalRotation(kr::QuatFromEuler(Vec3(90, 90, 0)) * kr::AngleAxis(angle, Vec3(0, 0, 1)));
  currentTimeOfFlight = ProjectileMath::TimeOfFlight(currentSpeed, rad, -d.y, g);
}

void GameController::Fire() {
  LogOp("Fire");
  if (gameset || kr::Time::time() <= lastShotTime + cooldown) return;
  aimSinceRest_ = false;
  Ball* b = ball.Get();
  kr::Rigidbody* body = b ? b->rigid.Get() : nullptr;
  if (!body && b) body = b->GetNode()->GetComponent<kr::Rigidbody>();
  if (body && turret) {
    // The velocity is replaced, not added to, so leftover motion does not bend the solved shot.
    body->SetVelocity(turret->Up() * currentSpeed);
    // A shot at angle 0 gets no spin.
    if (SliderValue() > 0) body->AddTorque(-turret->Forward() * currentSpeed, kr::ForceMode::Impulse);
  }
  lastShotTime = kr::Time::time();
  lastShotTimeOfFlight = currentTimeOfFlight;
  // Putts leave lastAngle alone, so the angle of the last shot off the green is kept.
  if (!OnPuttingGround()) lastAngle = SliderValue();
  AddScore(false);
  if (shotAudio) {
    float dist =
        targetPoint ? glm::distance(b->GetNode()->GetPosition(), targetPoint->GetPosition()) : 0.0f;
    // Loudness follows the aimed distance: half of initialDistance plays at 0.5, and without a
    // target the shot is silent.
    shotAudio->volume = kr::InverseLerp(0, initialDistance, dist);
    shotAudio->Play();
  }
}

void GameController::ChangeAngleValue() {
  if (ball && !OnPuttingGround()) lastAngle = SliderValue();
}
