// The in-hole controls and displays: sticks, angle slider, ground and score, buttons, overlays, cover.
#pragma once
#include "platform/core/Scene.h"

class GameController;

class HoleInterface {
 public:
  static constexpr float kPullStickDeadZone = 0.1f;

  // Lays the interface out in the 1920 × 1080 reference space and wires it into `gc`.
  static void Build(kr::Scene& scene, GameController& gc, float sliderMax);
};
