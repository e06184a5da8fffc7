#include "scenes/room/HoledBox.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace room {

namespace {

uint32_t Vertex(kr::MeshData& m, const kr::Vec3& p, const kr::Vec3& n, const kr::Vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Front faces wind so that the cross product of their edges points out along the normal.
void Triangle(kr::MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const kr::Vec3 g = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  if (glm::dot(g, g) < 1e-12f) return;
  if (glm::dot(g, m.normals[a]) >= 0)
    m.indices.insert(m.indices.end(), {a, b, c});
  else
    m.indices.insert(m.indices.end(), {a, c, b});
}

void Quad(kr::MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  Triangle(m, a, b, c);
  Triangle(m, a, c, d);
}

// Angles round the hole: an even ring plus the four directions to the corners of the rectangle
// [-half.x, half.x] × [-half.y, half.y] around it, so each step of a fan ends on a single side.
std::vector<float> FanAngles(const kr::Vec2& half, const kr::Vec2& hole, int segments) {
  constexpr float kTwoPi = 6.28318530717958647692f;
  std::vector<float> angles;
  for (int i = 0; i < segments; ++i) angles.push_back(kTwoPi * i / segments);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      float a = std::atan2(sz * half.y - hole.y, sx * half.x - hole.x);
      angles.push_back(a < 0 ? a + kTwoPi : a);
    }
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-5f; }), angles.end());
  return angles;
}

// Where the ray from the hole's centre at angle `a` leaves that rectangle.
kr::Vec2 RimPoint(const kr::Vec2& half, const kr::Vec2& hole, float a) {
  const float c = std::cos(a), s = std::sin(a);
  float t = std::numeric_limits<float>::max();
  if (c > 1e-7f) t = std::min(t, (half.x - hole.x) / c);
  if (c < -1e-7f) t = std::min(t, (-half.x - hole.x) / c);
  if (s > 1e-7f) t = std::min(t, (half.y - hole.y) / s);
  if (s < -1e-7f) t = std::min(t, (-half.y - hole.y) / s);
  return {std::clamp(hole.x + c * t, -half.x, half.x), std::clamp(hole.y + s * t, -half.y, half.y)};
}

struct RadialBox {
  float inner, length, halfWidth;  // from the hole's centre out; across
};

RadialBox RadialFor(float radius) {
  constexpr float kPi = 3.14159265358979323846f;
  const int n = HoledBox::kPieceSegments;
  const float a = radius + HoledBox::kWindowRim;
  RadialBox b;
  b.inner = radius * std::cos(kPi / n);      // on the polygon's side
  b.length = a * std::sqrt(2.0f) - b.inner;  // out past the window's corners
  // Neighbours part at the polygon's corners by the step angle; each box reaches across that gap.
  b.halfWidth = radius * std::sin(kPi / n) + b.length * std::tan(2 * kPi / n) + 0.05f;
  return b;
}

}  // namespace

kr::MeshData HoledBox::Build(const kr::Vec3& size, const kr::Vec2& hole, float radius, int segments) {
  constexpr float kTwoPi = 6.28318530717958647692f;
  const kr::Vec3 h = size * 0.5f;
  kr::MeshData m;

  const kr::Vec2 half(h.x, h.z);
  const std::vector<float> angles = FanAngles(half, hole, segments);
  auto uvOf = [&](const kr::Vec2& p) { return kr::Vec2(p.x / size.x + 0.5f, p.y / size.z + 0.5f); };

  const size_t n = angles.size();
  std::vector<kr::Vec2> rim(n);
  for (size_t i = 0; i < n; ++i) rim[i] = RimPoint(half, hole, angles[i]);
  for (float y : {h.y, -h.y}) {
    const kr::Vec3 normal(0, y > 0 ? 1.0f : -1.0f, 0);
    std::vector<uint32_t> inner(n), outer(n);
    for (size_t i = 0; i < n; ++i) {
      kr::Vec2 ip(hole.x + std::cos(angles[i]) * radius, hole.y + std::sin(angles[i]) * radius);
      inner[i] = Vertex(m, {ip.x, y, ip.y}, normal, uvOf(ip));
      outer[i] = Vertex(m, {rim[i].x, y, rim[i].y}, normal, uvOf(rim[i]));
    }
    for (size_t i = 0; i < n; ++i) {
      size_t j = (i + 1) % n;
      Quad(m, inner[i], outer[i], outer[j], inner[j]);
    }
  }

  // The outer sides, cut at the same rim points as the faces so every edge meets its neighbour.
  for (size_t i = 0; i < n; ++i) {
    const kr::Vec2 a = rim[i], b = rim[(i + 1) % n], mid = (a + b) * 0.5f;
    kr::Vec3 normal(0.0f);
    if (std::abs(mid.x - h.x) < 1e-4f)
      normal.x = 1;
    else if (std::abs(mid.x + h.x) < 1e-4f)
      normal.x = -1;
    else if (std::abs(mid.y - h.z) < 1e-4f)
      normal.z = 1;
    else
      normal.z = -1;
    uint32_t p = Vertex(m, {a.x, -h.y, a.y}, normal, {0, 0});
    uint32_t q = Vertex(m, {b.x, -h.y, b.y}, normal, {1, 0});
    uint32_t r = Vertex(m, {b.x, h.y, b.y}, normal, {1, 1});
    uint32_t t = Vertex(m, {a.x, h.y, a.y}, normal, {0, 1});
    Quad(m, p, q, r, t);
  }

  // The wall of the hole faces its axis.
  std::vector<uint32_t> top(n), bottom(n);
  for (size_t i = 0; i < n; ++i) {
    const float c = std::cos(angles[i]), s = std::sin(angles[i]);
    const kr::Vec3 normal(-c, 0, -s);
    const float u = angles[i] / kTwoPi;
    top[i] = Vertex(m, {hole.x + c * radius, h.y, hole.y + s * radius}, normal, {u, 1});
    bottom[i] = Vertex(m, {hole.x + c * radius, -h.y, hole.y + s * radius}, normal, {u, 0});
  }
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Quad(m, bottom[i], bottom[j], top[j], top[i]);
  }
  return m;
}

float HoledBox::Footprint(float radius) {
  const RadialBox b = RadialFor(radius);
  return std::sqrt((b.inner + b.length) * (b.inner + b.length) + b.halfWidth * b.halfWidth);
}

std::vector<HoledBox::Piece> HoledBox::BuildPieces(const kr::Vec3& size, const kr::Vec2& hole, float radius) {
  constexpr float kTwoPi = 6.28318530717958647692f;
  const kr::Vec3 h = size * 0.5f;
  std::vector<Piece> out;
  const float a = radius + kWindowRim;
  const float x0 = hole.x - a, x1 = hole.x + a, z0 = hole.y - a, z1 = hole.y + a;
  auto box = [&](float ax, float bx, float az, float bz) {
    if (bx - ax > 1e-4f && bz - az > 1e-4f)
      out.push_back({{(ax + bx) / 2, 0, (az + bz) / 2}, {bx - ax, size.y, bz - az}});
  };
  box(-h.x, x0, -h.z, h.z);
  box(x1, h.x, -h.z, h.z);
  box(x0, x1, -h.z, z0);
  box(x0, x1, z1, h.z);

  const RadialBox r = RadialFor(radius);
  for (int i = 0; i < kPieceSegments; ++i) {
    const float mid = kTwoPi * (i + 0.5f) / kPieceSegments;
    const kr::Vec2 dir(std::cos(mid), std::sin(mid));
    const kr::Vec2 c = hole + dir * (r.inner + r.length / 2);
    // Turned so its local +z points away from the hole (yaw about +y takes +z towards +x).
    const float yaw = std::atan2(dir.x, dir.y) * 180.0f / (kTwoPi / 2);
    out.push_back({{c.x, 0, c.y}, {2 * r.halfWidth, size.y, r.length}, yaw});
  }
  return out;
}

}  // namespace room
