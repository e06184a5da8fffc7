/*
 * Turns room text into nodes in the scene and a RoomInfo for the hole set-up. The LoadRoom
 * overloads lead into one another: a scene name becomes a path, the path's file becomes text, and
 * LoadRoomText reads, builds and copies. The scene and the physics world are touched only after
 * the schema has accepted the text.
 */
#include "scenes/room/RoomLoader.h"

#include "platform/core/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "scenes/room/RoomBuilder.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/TextFile.h"

bool LoadRoomText(kr::Scene& scene, const std::string& text, const std::string& file, RoomInfo& out,
                  std::string& error) {
  room::RoomDesc desc;
  room::SchemaErrors errors(file);
  if (!room::RoomSchema::Read(text, desc, errors)) {
    error = errors.Text();
    return false;
  }
  room::RoomBuilder::Result built = room::RoomBuilder::Build(scene, desc);
  kr::Physics::SetGravity(kr::Vec3(0, -desc.gravity, 0));

  RoomInfo info;
  info.file = file;
  info.gravity = desc.gravity;
  // The centre's y component is the room's z, and the room stands on y 0, so the middle is half
  // the height up. A size of (60, 30, 40) round (0, 0) gives roomMin (-30, 0, -20) and roomMax
  // (30, 30, 20).
  const kr::Vec3 middle(desc.centre.x, desc.size.y * 0.5f, desc.centre.y);
  info.roomMin = middle - desc.size * 0.5f;
  info.roomMax = middle + desc.size * 0.5f;
  info.cupPosition = desc.cupPosition;
  info.cupRadius = desc.cupRadius;
  info.cupDepth = desc.cupDepth;
  info.overviewPosition = desc.overview.position;
  info.overviewEuler = desc.overview.rotation;
  info.standbyPosition = desc.standby.position;
  info.standbyEuler = desc.standby.rotation;
  info.sunDirection = desc.sunDirection;
  info.sunColor = desc.sunColor;
  info.ambient = desc.ambient;
  info.controller = desc.controller;
  info.angleSliderMax = desc.sliderMax;
  info.cameraHeading = desc.cameraHeading;
  info.cameraHeight = desc.cameraHeight;
  info.cameraWidth = desc.cameraWidth;
  info.interiorMaterial = built.interiorMaterial;
  info.root = built.root;
  out = std::move(info);
  return true;
}

bool LoadRoom(kr::Scene& scene, const std::filesystem::path& file, RoomInfo& out, std::string& error) {
  std::string text;
  if (!schema::ReadTextFile(file, "room", text, error)) return false;
  return LoadRoomText(scene, text, file.string(), out, error);
}

bool LoadRoom(kr::Scene& scene, const std::string& sceneName, RoomInfo& out, std::string& error) {
  return LoadRoom(scene, kr::AssetFolder::File("rooms/" + sceneName + ".json"), out, error);
}

// A string literal converts equally well to std::string and to a filesystem path, so without this
// overload such a call would be ambiguous.
bool LoadRoom(kr::Scene& scene, const char* sceneName, RoomInfo& out, std::string& error) {
  return LoadRoom(scene, std::string(sceneName), out, error);
}
