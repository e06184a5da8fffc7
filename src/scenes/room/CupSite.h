// Where the cup goes through the room: which objects get a round hole, and whether the cup sits on a green.
#pragma once
#include "scenes/room/RoomDesc.h"
#include "scenes/schema/SchemaErrors.h"

namespace room {

using namespace schema;  // the checked-file pieces rooms share with screens

class CupSite {
 public:
  // The cup may sit this far off the surface under it.
  static constexpr float kHeightTolerance = 0.05f;

  // Marks every object the cup passes through (`cupCut`) and reports a cup that is off its green,
  // under something that cannot be cut, or so near an edge that the hole would break it.
  static void Check(RoomDesc& room, SchemaErrors& errors);
};

}  // namespace room
