// What a room object occupies: its shape's extents, its place in the room and the collider class it gets.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/room/RoomDesc.h"

namespace room {

struct Placement {
  kr::Vec3 position{0.0f};
  kr::Quat rotation{1, 0, 0, 0};
  Placement Then(const ObjectDesc& child) const;
};

class ShapeGeometry {
 public:
  // Full extents of the shape in its own frame, centred on its node (a plane is 0.2 thick, under its face).
  static kr::Vec3 Extents(const ObjectDesc& o);
  // Local centre of the extents (a plane's slab sits below its face).
  static kr::Vec3 Centre(const ObjectDesc& o);
  // Whether the object collides at all (a ramp's or a cut surface's parts sit on child nodes).
  static bool HasCollider(const ObjectDesc& o);
  // The registered class of the collider the builder puts on the object's own node; empty for none.
  static std::string ColliderClass(const ObjectDesc& o);
  // Classes of every component the builder puts on the object, props included.
  static std::vector<std::string> ComponentClasses(const ObjectDesc& o);
  // A plane's collider is a slab this thick below its face, so a fast ball cannot tunnel through.
  static constexpr float kPlaneThickness = 0.2f;
};

}  // namespace room
