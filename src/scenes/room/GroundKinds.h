// The five grounds of a room: their file names, the tag the ball reads, the surface layer and default surface.
#pragma once
#include <string>

#include "scenes/room/RoomDesc.h"

namespace room {

struct GroundKind {
  Ground ground;
  const char* fileName;  // as written in room files
  const char* tag;       // what the ball's ground test reads
  const char* surface;   // the surface preset used when the object names none
};

class GroundKinds {
 public:
  // Surfaces of these layers take part in the ball's ground test.
  static constexpr int kGroundLayer = 3;
  static constexpr int kGroundLayerB = 6;
  static constexpr int kGroundLayerC = 8;
  static constexpr int kBallLayer = 7;
  static constexpr int kNoFadeLayer = 9;

  // Null for Ground::None.
  static const GroundKind* Of(Ground g);
  static const GroundKind* FromFileName(const std::string& name);
  static bool IsGroundLayer(int layer) {
    return layer == kGroundLayer || layer == kGroundLayerB || layer == kGroundLayerC;
  }
  static std::string FileNames();  // "fairway, green, ..." for messages
};

}  // namespace room
