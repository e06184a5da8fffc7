// The solid pieces of a room as the ball meets them, seen from above: each one's outline on the floor plan,
// its height range and the height of its top at a point. Plain geometry over a checked room description.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "scenes/room/RoomDesc.h"

namespace room {

struct Solid {
  const ObjectDesc* object = nullptr;
  std::vector<kr::Vec2> outline;  // convex, counter-clockwise, in world x and z
  float bottom = 0, top = 0;
  bool upright = false;  // turned about y only
  kr::Vec3 centre{0.0f}, half{0.0f};
  kr::Quat rotation{1, 0, 0, 0};

  bool Contains(kr::Vec2 p) const;
  // The height of the top at `p` (a wedge's slope; a tilted or round piece counts as level at its highest).
  float TopAt(kr::Vec2 p) const;
  // Shortest distance between two outlines; 0 when they touch or overlap.
  float DistanceTo(const Solid& other) const;
  // Shortest distance from `p` to the outline; 0 inside.
  float DistanceTo(kr::Vec2 p) const;
};

class RoomSolids {
 public:
  // Every object with a solid collider, children placed in their parents' frames.
  static std::vector<Solid> Collect(const RoomDesc& room);
};

}  // namespace room
