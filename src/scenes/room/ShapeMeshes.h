// The meshes of one room's objects, shared between objects of the same shape, measures and colour.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Mesh.h"
#include "scenes/room/RoomDesc.h"

namespace room {

class ShapeMeshes {
 public:
  // The object's mesh in its own frame; `vertexColor` is baked in when given; `hole` is the cup's centre
  // in the object's x and z when the cup goes through it.
  std::shared_ptr<kr::Mesh> For(const ObjectDesc& o, std::optional<kr::Color> vertexColor, std::optional<kr::Vec2> hole,
                                float holeRadius);
  // A coarser shape for a mesh collider: round things need fewer sides to collide than to look round.
  const kr::MeshData& CollisionFor(const ObjectDesc& o);

  static kr::MeshData Generate(const ObjectDesc& o, std::optional<kr::Vec2> hole, float holeRadius);

 private:
  static std::string Key(const ObjectDesc& o, std::optional<kr::Vec2> hole, float holeRadius);
  std::map<std::string, std::shared_ptr<kr::Mesh>> meshes_;
  std::map<std::string, kr::MeshData> collision_;
};

}  // namespace room
