// Turns a checked room into nodes: meshes, materials, colliders, bodies and props under one "Room" node.
#pragma once
#include <memory>

#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "scenes/room/RoomDesc.h"

namespace room {

class RoomBuilder {
 public:
  struct Result {
    kr::Node* root = nullptr;
    std::shared_ptr<kr::Material> interiorMaterial;
  };
  // Cannot fail: everything it relies on was checked when the room was read.
  static Result Build(kr::Scene& scene, const RoomDesc& room);
};

}  // namespace room
