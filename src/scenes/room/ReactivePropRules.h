// What the reactive props and the prop sounds need of the objects they sit on and refer to, beyond
// their fields' types: a screen's crack template, sound templates, the collider a prop listens on.
#pragma once
#include "scenes/room/RoomDesc.h"
#include "scenes/schema/SchemaErrors.h"

namespace room {

class ReactivePropRules {
 public:
  // Only for a room whose objects and references are already good.
  static void Check(const RoomDesc& room, schema::SchemaErrors& errors);
};

}  // namespace room
