// Checks a room file completely and turns it into a RoomDesc; nothing is built from a file that fails.
#pragma once
#include <string>

#include "scenes/room/RoomDesc.h"
#include "scenes/schema/SchemaErrors.h"

namespace room {

using namespace schema;  // the checked-file pieces rooms share with screens

class RoomSchema {
 public:
  static constexpr int kFormat = 1;

  // True when the text is a good room; otherwise `errors` names every problem with its JSON path.
  static bool Read(const std::string& text, RoomDesc& out, SchemaErrors& errors);
};

}  // namespace room
