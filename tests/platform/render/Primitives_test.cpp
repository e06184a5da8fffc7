// The room's primitive shapes: closed surfaces wound outwards, unit normals that agree with the faces,
// and the volume and extent the parameters ask for (physics builds colliders from the same data).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/Primitives.h"

using namespace kr;

namespace {

constexpr float kPi = 3.14159265f;

struct Case {
  std::string name;
  std::function<MeshData()> make;
  glm::vec3 size;        // expected extent of the bounds
  float volume;          // analytic volume
  float volumeTolerance; // relative: tessellated curves fall short of the true shape
};

// Directed edges by quantised endpoint positions: on a closed surface wound consistently every edge
// appears once in each direction.
using Key = std::tuple<long, long, long, long, long, long>;
long Q(float v) { return std::lround(v * 1e4f); }

int OpenEdges(const MeshData& m) {
  std::map<Key, int> edges;
  for (size_t t = 0; t < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      glm::vec3 a = m.positions[m.indices[t + k]], b = m.positions[m.indices[t + (k + 1) % 3]];
      edges[{Q(a.x), Q(a.y), Q(a.z), Q(b.x), Q(b.y), Q(b.z)}]++;
    }
  int open = 0;
  for (auto& [k, n] : edges) {
    auto [ax, ay, az, bx, by, bz] = k;
    auto it = edges.find({bx, by, bz, ax, ay, az});
    if (it == edges.end() || it->second != n) open++;
  }
  return open;
}

float SignedVolume(const MeshData& m) {
  double v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Inner box, its six faces pushed out by r, the twelve quarter-cylinder edges and the eight corners.
float RoundedBoxVolume(glm::vec3 size, float r) {
  glm::vec3 i = size - 2 * r;
  return i.x * i.y * i.z + 2 * r * (i.x * i.y + i.y * i.z + i.x * i.z) + kPi * r * r * (i.x + i.y + i.z) +
         4.0f / 3.0f * kPi * r * r * r;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"box", [] { return Primitives::Box({2, 3, 4}); }, {2, 3, 4}, 24.0f, 1e-4f},
      {"rounded box", [] { return Primitives::RoundedBox({4, 2, 6}, 0.5f, 4); }, {4, 2, 6},
       RoundedBoxVolume({4, 2, 6}, 0.5f), 0.01f},
      {"rounded box, radius too big", [] { return Primitives::RoundedBox({2, 2, 2}, 5.0f, 6); }, {2, 2, 2},
       4.0f / 3.0f * kPi, 0.03f},
      {"cylinder", [] { return Primitives::Cylinder(1.5f, 4, 48); }, {3, 4, 3}, kPi * 2.25f * 4, 0.01f},
      {"sphere", [] { return Primitives::Sphere(0.5f, 48, 24); }, {1, 1, 1}, 4.0f / 3.0f * kPi * 0.125f, 0.02f},
      {"capsule", [] { return Primitives::Capsule(1, 6, 32, 8); }, {2, 6, 2}, kPi * 4 + 4.0f / 3.0f * kPi, 0.02f},
      {"cone", [] { return Primitives::Cone(2, 3, 64); }, {4, 3, 4}, kPi * 4 * 3 / 3.0f, 0.01f},
      {"torus", [] { return Primitives::Torus(3, 1, 64, 32); }, {8, 2, 8}, 2 * kPi * kPi * 3, 0.01f},
      {"wedge", [] { return Primitives::Wedge({2, 1, 4}); }, {2, 1, 4}, 4.0f, 1e-4f},
  };
  return cases;
}

TEST(Primitives, ClosedOutwardShapesWithTheAskedSizeAndVolume) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    MeshData m = c.make();
    ASSERT_TRUE(m.IsValid());
    ASSERT_GT(m.TriangleCount(), 0u);
    EXPECT_EQ(OpenEdges(m), 0) << "holes or inconsistent winding";
    Bounds b = m.ComputeBounds();
    EXPECT_NEAR(b.Size().x, c.size.x, 1e-3f);
    EXPECT_NEAR(b.Size().y, c.size.y, 1e-3f);
    EXPECT_NEAR(b.Size().z, c.size.z, 1e-3f);
    EXPECT_NEAR(glm::length(b.Center()), 0.0f, 1e-3f) << "centred on the origin";
    float v = SignedVolume(m);
    EXPECT_GT(v, 0.0f) << "front faces must wind clockwise seen from outside";
    EXPECT_NEAR(v, c.volume, c.volume * c.volumeTolerance);
  }
}

TEST(Primitives, NormalsAreUnitAndAgreeWithTheirFaces) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    MeshData m = c.make();
    for (const auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    int against = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], cc = m.positions[m.indices[t + 2]];
      glm::vec3 face = glm::normalize(glm::cross(b - a, cc - a));
      for (int k = 0; k < 3; ++k)
        if (glm::dot(face, m.normals[m.indices[t + k]]) < 0.2f) against++;
    }
    EXPECT_EQ(against, 0);
    // Outward: normals point away from the centre for these convex-ish shapes (torus aside).
    if (c.name != "torus") {
      int inward = 0;
      for (size_t i = 0; i < m.positions.size(); ++i)
        if (glm::dot(m.positions[i], m.normals[i]) < -1e-4f) inward++;
      EXPECT_EQ(inward, 0);
    }
  }
}

TEST(Primitives, RoundedBoxCornersAreRoundAndFacesFlat) {
  MeshData m = Primitives::RoundedBox({10, 4, 6}, 1.0f, 4);
  // Every vertex lies on the inner box grown by exactly the radius.
  glm::vec3 inner(4, 1, 2);
  for (const auto& p : m.positions) {
    glm::vec3 q = glm::clamp(p, -inner, inner);
    ASSERT_NEAR(glm::length(p - q), 1.0f, 1e-4f);
  }
  // A corner vertex has a diagonal normal; a face centre a straight one.
  bool diagonal = false;
  for (const auto& n : m.normals)
    if (std::abs(n.x) > 0.4f && std::abs(n.y) > 0.4f && std::abs(n.z) > 0.4f) diagonal = true;
  EXPECT_TRUE(diagonal);
  // Radius zero is a plain box: 6 faces of 2 triangles.
  EXPECT_EQ(Primitives::RoundedBox({1, 1, 1}, 0.0f).TriangleCount(), 12u);
}

TEST(Primitives, PlaneFacesUpAndSubdivides) {
  MeshData m = Primitives::Plane(10, 20, 4);
  ASSERT_TRUE(m.IsValid());
  EXPECT_EQ(m.TriangleCount(), 32u);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
  }
  Bounds b = m.ComputeBounds();
  EXPECT_FLOAT_EQ(b.Size().x, 10);
  EXPECT_FLOAT_EQ(b.Size().z, 20);
}

TEST(MeshData, AppendMovesPointsAndNormalsAndKeepsIndicesLocal) {
  MeshData a = Primitives::Box({1, 1, 1});
  MeshData b = Primitives::Box({1, 1, 1});
  glm::mat4 m(1.0f);
  m = glm::mat4(glm::mat3(0, 0, -1, 0, 1, 0, 1, 0, 0)) ;  // 90 degrees about y
  m[3] = glm::vec4(10, 0, 0, 1);
  size_t before = a.VertexCount();
  a.Append(b, m);
  ASSERT_TRUE(a.IsValid());
  EXPECT_EQ(a.VertexCount(), before * 2);
  Bounds bb = a.ComputeBounds();
  EXPECT_NEAR(bb.max.x, 10.5f, 1e-5f);
  for (size_t i = before; i < a.VertexCount(); ++i) {
    glm::vec3 local = a.positions[i] - glm::vec3(10, 0, 0);
    EXPECT_GT(glm::dot(local, a.normals[i]), 0.0f);
  }
  EXPECT_GT(SignedVolume(a), 1.99f);
}

TEST(Bounds, TransformedEnclosesTheRotatedBox) {
  Bounds b{{-1, -1, -1}, {1, 1, 1}};
  glm::mat4 m = glm::mat4(glm::mat3(std::cos(0.785398f), 0, -std::sin(0.785398f), 0, 1, 0, std::sin(0.785398f), 0,
                                    std::cos(0.785398f)));
  Bounds t = b.Transformed(m);
  EXPECT_NEAR(t.max.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(t.max.y, 1.0f, 1e-5f);
  EXPECT_TRUE(t.Intersects(b));
  EXPECT_FALSE(t.Intersects(Bounds{{5, 5, 5}, {6, 6, 6}}));
}

}  // namespace
