// Finds the places in a room where a rolling ball gets stuck: the raised edge of a ground it cannot
// climb, a ledge too low to bounce it back, and a slot between solids (or under one) that it can roll
// into but hardly out of. Works on the checked room description; the room tests run it on every room.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "scenes/room/RoomDesc.h"
#include "scenes/schema/SchemaErrors.h"

namespace room {

using namespace schema;

// One side of a ground where a ball rolling on something lower reaches it.
struct GroundEdge {
  const ObjectDesc* object = nullptr;
  kr::Vec2 point{0.0f};    // the middle of the longest open stretch of the side (world x, z)
  kr::Vec2 outward{0.0f};  // out of the ground, level
  float top = 0;           // the ground's top there
  float step = 0;          // how far it stands above what lies outside, at most along the stretch
};

class BallTraps {
 public:
  static constexpr float kBallRadius = 0.5f;
  // The highest edge a ball rolling at a putt's pace goes over without being stopped.
  static constexpr float kClimbableStep = 0.03f;
  // Narrower than this a slot holds the ball against both sides (two and a half ball widths)...
  static constexpr float kSlotWidth = 5 * kBallRadius;
  // ...and narrower than this the ball cannot get in at all.
  static constexpr float kEntryWidth = 1.8f * kBallRadius;

  // Every side of every level ground (box, rounded box, plane or wedge) that a ball reaches from lower
  // ground, with its step; sides met by furniture, by higher ground or by nothing at all are left out.
  static std::vector<GroundEdge> GroundEdges(const RoomDesc& room);
  // Reports each trap with the objects it is between; nothing when the room has none.
  static void Find(const RoomDesc& room, SchemaErrors& errors);
};

}  // namespace room
