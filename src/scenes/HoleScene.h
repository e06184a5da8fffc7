// The hole scenes: the shared hole set-up (controller, ball, cup, cameras, interface) around a room file.
#pragma once
#include <string>
#include <vector>

#include "grounds/Grounds.h"
#include "platform/core/Scene.h"

struct RoomInfo;

class HoleScene {
 public:
  // The ball: a real golf ball at the room's scale; the room surfaces are tuned for this mass.
  static constexpr float kBallRadius = 0.5f;
  static constexpr float kBallMass = 0.05f;
  // Markers are drawn by the second camera only, over the room.
  static constexpr int kMarkerLayer = Grounds::kMarkerLayer;

  // Every hole scene name the game knows, whether or not its room exists.
  static std::vector<std::string> AllHoleNames();
  // Registers a builder for each hole whose room file exists; returns the names registered.
  static std::vector<std::string> RegisterAll();
  // Builds the hole; on a room that cannot be loaded, logs why, builds nothing and returns false.
  static bool Build(kr::Scene& scene, const std::string& sceneName, std::string& error);
  // The same around a room file's text (tests).
  static bool BuildFromText(kr::Scene& scene, const std::string& roomText, const std::string& file,
                            std::string& error);

 private:
  static void Assemble(kr::Scene& scene, const RoomInfo& info);
};
