/*
 * Launches a ball that touches the node and shows the launcher's power through a ShooterLook.
 * Start adds the look if needed and begins a one-second wait that sets started; collisions before
 * that, or during a hole reset, have no effect. ShooterLook reads dir, pow and started from here.
 */
#include "props/ShooterController.h"

#include "hole/GameController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"
#include "props/PropBall.h"
#include "props/ShooterLook.h"
#include "props/SurpriseController.h"

void ShooterController::Start() {
  // A look that the scene already placed is kept, so the node never gets a second arrow from here.
  if (!GetNode()->GetComponent<ShooterLook>()) GetNode()->AddComponent<ShooterLook>();
  StartRoutine(StartUp());
}

kr::Routine ShooterController::StartUp() {
  // Nothing fires while the scene settles.
  co_await kr::WaitSeconds(1);
  started = true;
}

void ShooterController::OnCollisionEnter(const kr::Collision& collision) {
  if (!started) return;
  GameController* gc = GameController::In.Get();
  if (gc && gc->reseting) return;
  kr::Rigidbody* body = props::BallBody(collision.collider);
  if (!body) return;
  // The surprise's roof opens for a launched ball.
  if (gc && gc->surprise) gc->surprise->SurpriseTrigger();
  // Stopping the ball first makes the launch depend on dir and pow alone, not on how the ball came
  // in.
  body->SetVelocity(kr::Vec3(0.0f));
  body->AddForce(dir * pow, kr::ForceMode::Impulse);
  ++launches;
  if (auto* audio = GetNode()->GetComponent<kr::AudioSource>()) audio->Play();
}

KR_REGISTER(ShooterController) {
  using S = ShooterController;
  kr::RegisterClass<S>("ShooterController")
      .CheckedProperty<kr::Vec3>("dir", [](S& s) { return s.dir; },
                                 [](S& s, const kr::Vec3& v) {
                                   // A refused vector leaves dir as it was, and the reason goes
                                   // back to the writer.
                                   std::string why = props::FiniteProblem(v);
                                   if (why.empty()) s.dir = v;
                                   return why;
                                 })
      .CheckedProperty<float>("pow", [](S& s) { return s.pow; },
                              [](S& s, const float& v) {
                                // The negated range also refuses NaN, which fails both
                                // comparisons, as well as infinity.
                                if (!(v >= 0 && v < 1e6f)) return std::string("must be a number from 0 up");
                                s.pow = v;
                                return std::string();
                              })
      .Field("started", &S::started)
      .Property<int64_t>("launches", [](S& s) { return s.launches; }, nullptr);
}
