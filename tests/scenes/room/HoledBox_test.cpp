// The box with the cup's hole: a closed surface, faces turned outwards, the hole where it was asked.
#include "scenes/room/HoledBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

struct Case {
  kr::Vec3 size;
  kr::Vec2 hole;
  float radius;
};

const Case kCases[] = {
    {{10, 0.3f, 10}, {0, 0}, 1.4f},       // centred
    {{20, 2, 12}, {6.5f, -3.2f}, 1.4f},   // off centre, near a corner
    {{400, 2, 400}, {-150, -150}, 1.6f},  // a whole floor with the cup far out
    {{3.2f, 1, 3.2f}, {0.05f, 0}, 1.4f},  // a thin rim left
    {{20, 2, 12}, {6.2f, -2.3f}, 1.4f},   // as near two edges as the room check lets a cup be
    {{30, 1.5f, 30}, {1, -2}, 2.0f},      // the widest cup
};

TEST(HoledBox, IsAClosedSurfaceWithEveryEdgeSharedByTwoTriangles) {
  for (const Case& c : kCases) {
    kr::MeshData m = room::HoledBox::Build(c.size, c.hole, c.radius);
    ASSERT_TRUE(m.IsValid());
    // Welded by position, every edge of a closed surface is used once each way.
    std::map<std::tuple<float, float, float>, uint32_t> weld;
    std::vector<uint32_t> id(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
      auto key = std::make_tuple(m.positions[i].x, m.positions[i].y, m.positions[i].z);
      id[i] = weld.emplace(key, static_cast<uint32_t>(weld.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3)
      for (int k = 0; k < 3; ++k) edges[{id[m.indices[t + k]], id[m.indices[t + (k + 1) % 3]]}]++;
    for (auto& [e, count] : edges) {
      EXPECT_EQ(count, 1) << "edge used twice the same way";
      auto back = edges.find({e.second, e.first});
      ASSERT_NE(back, edges.end()) << "open edge in box " << c.size.x << "x" << c.size.z;
    }
  }
}

TEST(HoledBox, TopFaceCoversTheBoxLessTheHoleAndFacesUp) {
  for (const Case& c : kCases) {
    kr::MeshData m = room::HoledBox::Build(c.size, c.hole, c.radius, 64);
    double area = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const kr::Vec3& a = m.positions[m.indices[t]];
      const kr::Vec3& b = m.positions[m.indices[t + 1]];
      const kr::Vec3& d = m.positions[m.indices[t + 2]];
      if (a.y < c.size.y / 2 - 1e-4f || b.y < c.size.y / 2 - 1e-4f || d.y < c.size.y / 2 - 1e-4f) continue;
      kr::Vec3 n = glm::cross(b - a, d - a);
      EXPECT_GT(n.y, 0) << "a top triangle faces down";
      area += 0.5 * glm::length(n);
      // Nothing of the top face lies inside the hole.
      kr::Vec2 mid((a.x + b.x + d.x) / 3 - c.hole.x, (a.z + b.z + d.z) / 3 - c.hole.y);
      EXPECT_GE(glm::length(mid), c.radius * 0.99f);
    }
    const double full = static_cast<double>(c.size.x) * c.size.z;
    const double hole = 64 * 0.5 * c.radius * c.radius * std::sin(2 * 3.14159265358979 / 64);  // the 64-gon
    EXPECT_NEAR(area, full - hole, full * 1e-5 + 0.01) << "box " << c.size.x << "x" << c.size.z;
  }
}

bool InPiece(const room::HoledBox::Piece& p, const kr::Vec2& point) {
  // Into the piece's frame the way the engine turns a node.
  kr::Vec3 local = glm::inverse(kr::QuatFromEuler(kr::Vec3(0, p.yaw, 0))) * (kr::Vec3(point.x, 0, point.y) - p.centre);
  return std::abs(local.x) <= p.size.x / 2 && std::abs(local.z) <= p.size.z / 2;
}

TEST(HoledBox, CollisionPiecesCoverTheBoxButTheHoleAndStayInside) {
  for (const Case& c : kCases) {
    if (c.size.x / 2 - std::abs(c.hole.x) < room::HoledBox::Footprint(c.radius) ||
        c.size.z / 2 - std::abs(c.hole.y) < room::HoledBox::Footprint(c.radius))
      continue;  // the room check refuses a cup this near an edge
    std::vector<room::HoledBox::Piece> pieces = room::HoledBox::BuildPieces(c.size, c.hole, c.radius);
    for (const auto& p : pieces) EXPECT_NEAR(p.size.y, c.size.y, 1e-5f);
    // Near the hole closely, the rest of the box coarsely.
    const float inner = c.radius * std::cos(3.14159265f / room::HoledBox::kPieceSegments);
    for (float dx = -6; dx <= 6; dx += 0.05f)
      for (float dz = -6; dz <= 6; dz += 0.05f) {
        kr::Vec2 q = c.hole + kr::Vec2(dx, dz);
        if (std::abs(q.x) > c.size.x / 2 || std::abs(q.y) > c.size.z / 2) continue;
        bool covered = false;
        for (const auto& p : pieces) covered = covered || InPiece(p, q);
        float d = glm::length(q - c.hole);
        if (d < inner - 1e-3f) {
          EXPECT_FALSE(covered) << "a piece reaches into the hole at " << dx << ", " << dz;
        }
        if (d > c.radius + 1e-3f) {
          EXPECT_TRUE(covered) << "a gap at " << dx << ", " << dz << " from the hole";
        }
      }
    // No piece pokes out of the box.
    for (const auto& p : pieces)
      for (float sx : {-0.5f, 0.5f})
        for (float sz : {-0.5f, 0.5f}) {
          kr::Vec3 corner =
              p.centre + kr::QuatFromEuler(kr::Vec3(0, p.yaw, 0)) * kr::Vec3(sx * p.size.x, 0, sz * p.size.z);
          EXPECT_LE(std::abs(corner.x), c.size.x / 2 + 1e-3f);
          EXPECT_LE(std::abs(corner.z), c.size.z / 2 + 1e-3f);
        }
  }
}

}  // namespace
