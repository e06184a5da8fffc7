// A box with a round vertical hole through it: the floor and mat around the cup, for drawing and for collision.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/MeshData.h"

namespace room {

class HoledBox {
 public:
  // Centred on the origin; the hole's centre is (hole.x, hole.y) in the box's x and z, and it must lie
  // inside the box with some rim left (the room check sees to that).
  static kr::MeshData Build(const kr::Vec3& size, const kr::Vec2& hole, float radius, int segments = 32);

  // The same solid as collision boxes: four round a square window at the hole, and one per side of
  // the hole's polygon reaching out over the window, each turned to face the hole. Boxes collide
  // exactly where rays meet them (hulls and triangles keep a margin the ball's short ground ray can
  // miss), and a ball crossing a triangle mesh's inner edges gets kicked far more than at these seams.
  struct Piece {
    kr::Vec3 centre, size;
    float yaw = 0;  // degrees about +y
  };
  static std::vector<Piece> BuildPieces(const kr::Vec3& size, const kr::Vec2& hole, float radius);
  // How far from the hole's centre the pieces reach: the hole needs this much of its box round it.
  static float Footprint(float radius);
  static constexpr int kPieceSegments = 16;
  static constexpr float kWindowRim = 1.0f;  // the window's half side is the radius and this
};

}  // namespace room
