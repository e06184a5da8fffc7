// The in-hole controls and displays: sticks, angle slider, ground and score, buttons, overlays, cover.
#pragma once
#include <string>

#include "platform/core/Scene.h"

class GameController;

class HoleInterface {
 public:
  // Builds assets/screens/HoleInterface.json in the 1920 × 1080 reference space and wires it into `gc`;
  // false with the file's problems in `error` when it cannot be built.
  static bool Build(kr::Scene& scene, GameController& gc, float sliderMax, std::string& error);
};
