/*
 * Builds triangle meshes for basic solids by appending vertices and indices to one MeshData. Most
 * shapes hand AddGrid a function that turns a grid step into a position and normal; flat round
 * ends come from AddDisc, and Wedge places its corners by hand. Triangles all pass through
 * AddTriangleOriented, which picks the winding from the vertex normals, so a vertex needs its
 * outward normal before a triangle uses it.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace kr {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPiF = 3.14159265358979323846f;

uint32_t AddVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddTriangleOriented(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 g = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  // The squared length of g is four times the squared area, so triangles under about 5e-8 square
  // units are dropped. Grids rely on this where a whole row meets in one point.
  if (glm::dot(g, g) < 1e-14f) return;  // collapsed at a pole or tip
  // Only the sign of the dot product matters, so the sum needs no averaging. Callers may list
  // corners in either direction, but normals that point inward would turn the face inside out.
  const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
  // Front faces wind clockwise seen from outside (left-handed), so the cross product points out.
  if (glm::dot(g, n) >= 0.0f) {
    m.indices.insert(m.indices.end(), {a, b, c});
  } else {
    m.indices.insert(m.indices.end(), {a, c, b});
  }
}

// Corners must follow the outline, since the split runs along a to c. Each half is tested on its
// own, so where two corners coincide at a pole one triangle still remains.
void AddQuadOriented(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangleOriented(m, a, b, c);
  AddTriangleOriented(m, a, c, d);
}

// A (cols+1) x (rows+1) vertex grid from a surface function giving position and normal at (u, v) in 0..1.
void AddGrid(MeshData& m, int cols, int rows, const std::function<void(float, float, int, int, glm::vec3&, glm::vec3&)>& f) {
  uint32_t base = static_cast<uint32_t>(m.positions.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= cols; ++c) {
      float u = static_cast<float>(c) / cols, v = static_cast<float>(r) / rows;
      glm::vec3 p, n;
      f(u, v, c, r, p, n);
      AddVertex(m, p, n, {u, v});
    }
  // Row by row with cols + 1 vertices in each: with 4 columns, at(1, 2) is base + 2 * 5 + 1 = base
  // + 11.
  auto at = [&](int c, int r) { return base + static_cast<uint32_t>(r * (cols + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) AddQuadOriented(m, at(c, r), at(c + 1, r), at(c + 1, r + 1), at(c, r + 1));
}

// A flat disc at height y, facing `up` (+1 or -1).
void AddDisc(MeshData& m, float radius, float y, float up, int segments) {
  // The disc has its own rim vertices instead of sharing those of a side wall, whose normals point
  // sideways; this keeps the edge hard.
  uint32_t centre = AddVertex(m, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(m.positions.size());
  for (int i = 0; i < segments; ++i) {
    float a = kTwoPi * i / segments;
    glm::vec3 p(std::cos(a) * radius, y, std::sin(a) * radius);
    AddVertex(m, p, {0, up, 0}, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int i = 0; i < segments; ++i)
    AddTriangleOriented(m, centre, first + i, first + (i + 1) % segments);
}

// Cosine and sine of the i-th of n steps around a full turn; the last step reuses the first's exact values
// so seams share bit-identical positions.
glm::vec2 Around(int i, int n) {
  float a = kTwoPi * static_cast<float>(i % n) / n;
  return {std::cos(a), std::sin(a)};
}

}  // namespace

// With radius 0 each axis has just its two ends, so a box is six single quads with 24 vertices and
// hard edges.
MeshData Primitives::Box(const glm::vec3& size) { return RoundedBox(size, 0.0f, 1); }

MeshData Primitives::RoundedBox(const glm::vec3& size, float radius, int cornerSegments) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  const int seg = r > 0.0f ? std::max(1, cornerSegments) : 0;
  const glm::vec3 inner = h - glm::vec3(r);
  // Grid coordinates along one axis: the corner band gets `seg` steps, the flat middle one step.
  auto coords = [&](float half, float in) {
    std::vector<float> c{-half};
    // With half 1, radius 0.25 and 2 segments the list becomes -1, -0.875, -0.75, 0.75, 0.875, 1.
    for (int i = 1; i <= seg; ++i) c.push_back(-half + (half - in) * static_cast<float>(i) / seg);
    for (int i = 0; i < seg; ++i) c.push_back(in + (half - in) * static_cast<float>(i) / seg);
    c.push_back(half);  // exact ends, so neighbouring faces share bit-identical edge vertices
    // When the radius takes up the whole half side, both bands end at 0; dropping the repeat
    // avoids a middle strip of no width.
    c.erase(std::unique(c.begin(), c.end()), c.end());
    return c;
  };
  const std::vector<float> axes[3] = {coords(h.x, inner.x), coords(h.y, inner.y), coords(h.z, inner.z)};
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
      const auto& c1 = axes[a1];
      const auto& c2 = axes[a2];
      int cols = static_cast<int>(c1.size()) - 1, rows = static_cast<int>(c2.size()) - 1;
      AddGrid(m, cols, rows, [&](float, float, int ci, int ri, glm::vec3& p, glm::vec3& n) {
        glm::vec3 s(0.0f);
        s[axis] = sign * h[axis];
        s[a1] = c1[ci];
        s[a2] = c2[ri];
        // The nearest point of the inner box; pushing out from it by the radius rounds the
        // surface. With halves of 1 and radius 0.25, (1, 0.875, 0) gives q (0.75, 0.75, 0), normal
        // (0.894, 0.447, 0) and position (0.974, 0.862, 0).
        glm::vec3 q = glm::clamp(s, -inner, inner);
        glm::vec3 d = s - q;
        if (r <= 0.0f || glm::length(d) < 1e-9f) {
          n = glm::vec3(0.0f);
          n[axis] = static_cast<float>(sign);
          p = s;
        } else {
          n = glm::normalize(d);
          p = q + n * r;
        }
      });
    }
  // uvs: planar per face in world units / size, good enough for procedural patterns.
  for (size_t i = 0; i < m.positions.size(); ++i) {
    glm::vec3 an = glm::abs(m.normals[i]);
    glm::vec3 p = m.positions[i] / glm::max(size, glm::vec3(1e-6f)) + 0.5f;
    if (an.x >= an.y && an.x >= an.z) m.uvs[i] = {p.z, p.y};
    else if (an.y >= an.z) m.uvs[i] = {p.x, p.z};
    else m.uvs[i] = {p.x, p.y};
  }
  return m;
}

MeshData Primitives::Cylinder(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(3, segments);
  float hh = height * 0.5f;
  // Two rows of side vertices with their own outward normals, then flat caps.
  AddGrid(m, segments, 1, [&](float, float v, int c, int, glm::vec3& p, glm::vec3& n) {
    glm::vec2 cs = Around(c, segments);
    n = {cs.x, 0, cs.y};
    p = {cs.x * radius, -hh + v * height, cs.y * radius};
  });
  AddDisc(m, radius, hh, 1.0f, segments);
  AddDisc(m, radius, -hh, -1.0f, segments);
  return m;
}

MeshData Primitives::Sphere(float radius, int segments, int rings) {
  MeshData m;
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  AddGrid(m, segments, rings, [&](float, float, int c, int r, glm::vec3& p, glm::vec3& n) {
    float phi = kPiF * static_cast<float>(r) / rings;  // 0 at the south pole
    glm::vec2 cs = Around(c, segments);
    float y = -std::cos(phi), s = std::sin(phi);
    // The sine of a float pi is not exactly 0; forcing it puts the whole pole row at one point.
    if (r == 0 || r == rings) s = 0.0f;
    n = {cs.x * s, y, cs.y * s};
    p = n * radius;
  });
  return m;
}

MeshData Primitives::Capsule(float radius, float height, int segments, int capRings) {
  MeshData m;
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // Radius 0.5 and height 2 give 0.5, so the tips land at -1 and 1. A height below twice the
  // radius gives 0, and the shape becomes a full sphere.
  float half = std::max(height * 0.5f - radius, 0.0f);
  int rows = capRings * 2 + 1;  // bottom cap, the straight band, top cap
  AddGrid(m, segments, rows, [&](float, float, int c, int r, glm::vec3& p, glm::vec3& n) {
    glm::vec2 cs = Around(c, segments);
    float phi, centre;
    if (r <= capRings) {
      phi = 0.5f * kPiF * static_cast<float>(r) / capRings;
      centre = -half;
    } else {
      // The extra 1 skips the straight band: with 8 cap rings, rows 8 and 9 both lie at the
      // equator angle, one for each cap centre, and row 17 is the top pole.
      phi = 0.5f * kPiF + 0.5f * kPiF * static_cast<float>(r - capRings - 1) / capRings;
      centre = half;
    }
    float y = -std::cos(phi), s = std::sin(phi);
    if (r == 0 || r == rows) s = 0.0f;
    n = {cs.x * s, y, cs.y * s};
    p = n * radius + glm::vec3(0, centre, 0);
  });
  return m;
}

MeshData Primitives::Cone(float radius, float height, int segments) {
  MeshData m;
  segments = std::max(3, segments);
  float hh = height * 0.5f;
  // The side's normal tilts up by radius over height: radius 1 and height 2 give 0.5, so the
  // normal is 0.894 outwards and 0.447 up. The floor on height avoids a division by zero.
  float slope = radius / std::max(height, 1e-6f);
  AddGrid(m, segments, 1, [&](float, float v, int c, int, glm::vec3& p, glm::vec3& n) {
    glm::vec2 cs = Around(c, segments);
    n = glm::normalize(glm::vec3(cs.x, slope, cs.y));
    float rr = radius * (1.0f - v);
    p = {cs.x * rr, -hh + v * height, cs.y * rr};
  });
  AddDisc(m, radius, -hh, -1.0f, segments);
  return m;
}

MeshData Primitives::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments) {
  MeshData m;
  majorSegments = std::max(3, majorSegments);
  minorSegments = std::max(3, minorSegments);
  AddGrid(m, majorSegments, minorSegments, [&](float, float, int c, int r, glm::vec3& p, glm::vec3& n) {
    glm::vec2 a = Around(c, majorSegments);
    glm::vec2 b = Around(r, minorSegments);
    glm::vec3 ringDir(a.x, 0, a.y);
    n = ringDir * b.x + glm::vec3(0, b.y, 0);
    p = ringDir * majorRadius + n * minorRadius;
  });
  return m;
}

MeshData Primitives::Wedge(const glm::vec3& size) {
  MeshData m;
  glm::vec3 h = size * 0.5f;
  // Each face gets its own vertices, so the ramp's edges stay hard.
  auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n) {
    uint32_t i0 = AddVertex(m, a, n, {0, 0}), i1 = AddVertex(m, b, n, {1, 0});
    uint32_t i2 = AddVertex(m, c, n, {1, 1}), i3 = AddVertex(m, d, n, {0, 1});
    AddQuadOriented(m, i0, i1, i2, i3);
  };
  auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 n) {
    uint32_t i0 = AddVertex(m, a, n, {0, 0}), i1 = AddVertex(m, b, n, {1, 0}), i2 = AddVertex(m, c, n, {1, 1});
    AddTriangleOriented(m, i0, i1, i2);
  };
  glm::vec3 b00(-h.x, -h.y, -h.z), b10(h.x, -h.y, -h.z), b01(-h.x, -h.y, h.z), b11(h.x, -h.y, h.z);
  glm::vec3 t01(-h.x, h.y, h.z), t11(h.x, h.y, h.z);
  quad(b00, b10, b11, b01, {0, -1, 0});
  quad(b01, b11, t11, t01, {0, 0, 1});
  // Perpendicular to the slope's direction (0, size.y, size.z), pointing up and towards -z; size
  // (1, 1, 2) gives (0, 0.894, -0.447).
  glm::vec3 slopeN = glm::normalize(glm::vec3(0, size.z, -size.y));
  quad(b00, b10, t11, t01, slopeN);
  tri(b00, b01, t01, {-1, 0, 0});
  tri(b10, b11, t11, {1, 0, 0});
  return m;
}

MeshData Primitives::Plane(float width, float depth, int subdivisions) {
  MeshData m;
  // The grid has one more vertex than cells each way: 4 subdivisions make 25 vertices and 32
  // triangles.
  subdivisions = std::max(1, subdivisions);
  AddGrid(m, subdivisions, subdivisions, [&](float u, float v, int, int, glm::vec3& p, glm::vec3& n) {
    p = {(u - 0.5f) * width, 0, (v - 0.5f) * depth};
    n = {0, 1, 0};
  });
  return m;
}

}  // namespace kr
