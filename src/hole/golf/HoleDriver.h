// Runs a hole headless for the golfer: a clean load, frames, and a stroke played through the controls.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "hole/golf/ShotPlan.h"

class GameController;

class HoleDriver {
 public:
  static constexpr float kReadyTimeout = 30;
  static constexpr float kShotTimeout = 25;

  // Course and hole from a scene name "Hole<course>_<hole>"; false when it is not one.
  static bool ParseScene(const std::string& scene, int& course, int& hole);
  // A fresh engine and physics world, the game state of a free-play round of that hole, the seed, and
  // the scene loaded with its first frame run. False with `error` when the scene cannot be played.
  static bool Load(const std::string& scene, uint32_t seed, std::string& error);
  static GameController* Controller();
  static void Frames(int count);
  // Until the ball rests and a shot can be started (the pull area lit and the cooldown over).
  static bool WaitReady(float timeout = kReadyTimeout);
  // The heading the aim looks along now (degrees about the vertical) and the heading bias of the camera.
  static float AimHeading();
  // A plan that turns the aim from where it looks now to `heading`, at that slider angle and pull.
  static ShotPlan PlanFor(float heading, float slider, float pull);
  // Plays the plan from a ready ball and waits until it rests, drops in or is lost; `path`, when given,
  // gets the ball's position at every frame from the release on.
  static ShotOutcome Play(const ShotPlan& plan, std::vector<kr::Vec3>* path = nullptr);
  static ShotOutcome Observe();
};
