// Loads a hole's room file: checks it whole, then builds the room under one node named "Room".
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Value.h"

namespace kr {
class Material;
}

// What the hole set-up needs from a room besides its nodes.
struct RoomInfo {
  std::string file;
  float gravity = 0;           // units/s², pointing down; LoadRoom also gives it to the physics world
  kr::Vec3 roomMin{0.0f}, roomMax{0.0f};  // the space inside the walls, floor to ceiling
  kr::Vec3 cupPosition{0.0f};  // centre of the cup's opening, on the green's face
  float cupRadius = 0;
  float cupDepth = 0;  // the hole through the green and floor; the cup's bottom goes this far down
  kr::Vec3 overviewPosition{0.0f}, overviewEuler{0.0f}, standbyPosition{0.0f}, standbyEuler{0.0f};
  kr::Vec3 sunDirection{0.0f};  // normalised, pointing from the sun into the room
  kr::Color sunColor, ambient;
  std::vector<std::pair<std::string, kr::Value>> controller;  // GameController field values by name
  float angleSliderMax = 0;                                   // the angle slider's maximum, degrees
  float cameraHeading = 0;                                    // orbit heading bias at the start, degrees
  float cameraHeight = 0;                                     // follow offset y at the start
  float cameraWidth = 0;                                      // follow-zoom width at the start
  // The material every plain piece of furniture shares (its colour is in the mesh): the interior fade's normal.
  std::shared_ptr<kr::Material> interiorMaterial;
  kr::Node* root = nullptr;  // the room's root node
};

// Reads rooms/<sceneName>.json in the asset folder. On failure nothing is built, `out` is untouched and `error`
// names the file, the JSON path and what is wrong (one line per problem).
bool LoadRoom(kr::Scene& scene, const std::string& sceneName, RoomInfo& out, std::string& error);
bool LoadRoom(kr::Scene& scene, const char* sceneName, RoomInfo& out, std::string& error);
// The same for a room file anywhere.
bool LoadRoom(kr::Scene& scene, const std::filesystem::path& file, RoomInfo& out, std::string& error);
// The room in `text` as if read from `file` (tests and tools).
bool LoadRoomText(kr::Scene& scene, const std::string& text, const std::string& file, RoomInfo& out,
                  std::string& error);
