// A room file once it has been checked: plain data the builder turns into nodes without further checks.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "grounds/Grounds.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace room {

enum class Shape { Group, Box, RoundedBox, Cylinder, Sphere, Capsule, Cone, Torus, Wedge, Plane };
using ::Ground;
enum class ColliderMode { Solid, Trigger, None };
enum class Pattern { None, Planks, Tiles, Noise, Checker };

struct SurfaceDesc {
  float friction = 0.5f;
  float rollingFriction = 0.0f;
  float spinningFriction = 0.0f;
  float restitution = 0.0f;
  float drag = 0.0f;  // extra drag on a body while it touches the surface
  float angularDrag = 0.0f;
  bool operator==(const SurfaceDesc&) const = default;
};

struct BodyDesc {
  float mass = 1.0f;
  bool kinematic = false;
  bool useGravity = true;
};

// A prop field's value; references to room objects are kept as paths until the nodes exist.
struct PropValue {
  kr::Value value;
  std::string refPath;           // non-empty: a room object, by its path of names below the room
  std::string refComponent;      // with refPath: that object's component of this class instead of the node
  std::vector<PropValue> items;  // an array whose items hold references
  bool isArrayOfRefs = false;
};

struct PropDesc {
  std::string className;
  std::vector<std::pair<std::string, PropValue>> fields;  // file order
  std::string jsonPath;
};

struct ObjectDesc {
  std::string name;
  Shape shape = Shape::Box;
  kr::Vec3 position{0.0f};
  kr::Vec3 rotation{0.0f};  // Euler degrees
  // The shape's measures: size for boxes, wedges and planes (y unused), radius/height for round ones,
  // radius/tube for the torus, radius for a rounded box's corners.
  kr::Vec3 size{1.0f};
  float radius = 0.5f;
  float height = 1.0f;
  float tube = 0.25f;
  kr::Color color{1, 1, 1, 1};
  Pattern pattern = Pattern::None;
  kr::Color patternColor{0, 0, 0, 0.25f};
  float patternScale = 10.0f;
  float smoothness = 0.3f;
  bool castShadows = true;
  Ground ground = Ground::None;
  int layer = 0;
  ColliderMode collider = ColliderMode::Solid;
  SurfaceDesc surface;
  std::string surfaceName;  // the preset it came from; empty for explicit values
  std::optional<BodyDesc> body;
  bool active = true;
  bool cupCut = false;  // the cup goes through it: built with a round hole
  std::vector<PropDesc> props;
  std::vector<ObjectDesc> children;
  std::string jsonPath;
};

struct CameraPoint {
  kr::Vec3 position{0.0f};
  kr::Vec3 rotation{0.0f};
};

struct RoomDesc {
  std::string file;
  std::string name;
  kr::Vec3 size{0.0f};
  kr::Vec2 centre{0.0f};  // the floor's middle (x, z); the room runs from y 0 up to size.y
  float gravity = 80.0f;
  kr::Vec3 sunDirection{0.3f, -1.0f, 0.4f};
  kr::Color sunColor{1.0f, 0.95f, 0.85f, 1.0f};
  kr::Color ambient{0.45f, 0.43f, 0.42f, 1.0f};
  kr::Vec3 cupPosition{0.0f};
  float cupRadius = 1.4f;
  float cupDepth = 2.5f;
  CameraPoint overview, standby;
  float cameraHeading = 0.0f;
  float cameraHeight = 10.0f;
  float cameraWidth = 30.0f;
  float sliderMax = 80.0f;
  std::vector<std::pair<std::string, kr::Value>> controller;
  std::vector<ObjectDesc> objects;
};

}  // namespace room
