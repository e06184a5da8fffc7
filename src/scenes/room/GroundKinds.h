// The room loader reads the game's grounds and layers from their one table.
#pragma once
#include "grounds/Grounds.h"

namespace room {
using ::Ground;
using ::GroundKind;
using GroundKinds = ::Grounds;
}  // namespace room
