/*
 * Flattens a tree of room objects into world-space solids and answers height and distance
 * questions about them on the x and z plane. Collect starts Walk at each top-level object with an
 * identity placement; Walk carries placements down the tree, turns LocalPoints into world points
 * and passes their x and z to Hull. The queries rely on the hull's counter-clockwise order. Each
 * Solid points into the room description, so that must outlive the solids and stay where it is.
 */
#include "scenes/room/RoomSolids.h"

#include <algorithm>
#include <cmath>

#include "scenes/room/ShapeGeometry.h"

namespace room {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line: (0,0), (1,0),
// (0,1) gives 1.
float Cross(kr::Vec2 o, kr::Vec2 a, kr::Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Monotone chain: after sorting by x then y, the first pass builds the lower side and the second
// returns along the upper. Popping on zero as well drops repeated points and corners in the middle
// of a straight side.
std::vector<kr::Vec2> Hull(std::vector<kr::Vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](kr::Vec2 a, kr::Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (pts.size() < 3) return pts;
  std::vector<kr::Vec2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The second pass ends on the starting point again, so the last entry is dropped.
  h.resize(k - 1);
  return h;
}

float SegmentDistance(kr::Vec2 p, kr::Vec2 a, kr::Vec2 b) {
  kr::Vec2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  // A side of no length would divide by zero; t = 0 measures to its one point instead.
  float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (a + ab * t));
}

// Points on the shape in its own frame whose outline from above is the shape's.
std::vector<kr::Vec3> LocalPoints(const ObjectDesc& o) {
  std::vector<kr::Vec3> pts;
  const kr::Vec3 half = ShapeGeometry::Extents(o) * 0.5f, c = ShapeGeometry::Centre(o);
  const bool round = o.shape == Shape::Cylinder || o.shape == Shape::Cone || o.shape == Shape::Capsule ||
                     o.shape == Shape::Sphere || o.shape == Shape::Torus;
  if (!round) {
    // The bits of i pick the signs: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
      pts.push_back(c + kr::Vec3((i & 1 ? 1 : -1) * half.x, (i & 2 ? 1 : -1) * half.y, (i & 4 ? 1 : -1) * half.z));
    return pts;
  }
  constexpr int kSides = 24;
  for (int i = 0; i < kSides; ++i) {
    float a = i * 2 * kr::kPi / kSides;
    float s = std::sin(a), k = std::cos(a);
    if (o.shape == Shape::Sphere) {
      // three great circles, so any turn leaves the outline round
      pts.push_back(kr::Vec3(k, s, 0) * half.x);
      pts.push_back(kr::Vec3(k, 0, s) * half.x);
      pts.push_back(kr::Vec3(0, k, s) * half.x);
    } else {
      // One ring at the bottom and one at the top, both at full width, so a cone or capsule is
      // measured by the cylinder round it.
      pts.push_back(kr::Vec3(k * half.x, -half.y, s * half.z));
      pts.push_back(kr::Vec3(k * half.x, half.y, s * half.z));
    }
  }
  return pts;
}

void Walk(const ObjectDesc& o, const Placement& parent, std::vector<Solid>& out) {
  // Groups and objects without a solid collider add no Solid, but their placement still moves
  // their children.
  const Placement p = parent.Then(o);
  if (o.shape != Shape::Group && o.collider == ColliderMode::Solid) {
    Solid s;
    s.object = &o;
    s.rotation = p.rotation;
    s.centre = p.position + p.rotation * ShapeGeometry::Centre(o);
    s.half = ShapeGeometry::Extents(o) * 0.5f;
    // The cosine of the tilt: 0.9999 allows about 0.8 degrees, and an upside-down piece gives -1
    // and fails.
    s.upright = glm::dot(p.rotation * kr::Vec3(0, 1, 0), kr::Vec3(0, 1, 0)) > 0.9999f;
    s.bottom = 1e30f;
    s.top = -1e30f;
    std::vector<kr::Vec2> flat;
    for (const kr::Vec3& l : LocalPoints(o)) {
      kr::Vec3 w = p.position + p.rotation * l;
      s.bottom = std::min(s.bottom, w.y);
      s.top = std::max(s.top, w.y);
      flat.emplace_back(w.x, w.z);
    }
    s.outline = Hull(flat);
    out.push_back(std::move(s));
  }
  for (const ObjectDesc& c : o.children) Walk(c, p, out);
}

}  // namespace

// Points on a side count as inside, and an outline of fewer than three corners contains nothing.
bool Solid::Contains(kr::Vec2 p) const {
  for (size_t i = 0; i < outline.size(); ++i)
    if (Cross(outline[i], outline[(i + 1) % outline.size()], p) < 0) return false;
  return outline.size() >= 3;
}

float Solid::TopAt(kr::Vec2 p) const {
  if (object->shape != Shape::Wedge || !upright) return top;
  // The height put in here does not matter, as an upright wedge is turned about y only. With
  // half.z = 2, local.z = 1 gives along = 0.75, three quarters of the way up; points past either
  // end are clamped to that end's height.
  kr::Vec3 local = glm::inverse(rotation) * (kr::Vec3(p.x, centre.y, p.y) - centre);
  float along = std::clamp((local.z + half.z) / (2 * half.z), 0.0f, 1.0f);  // a wedge rises along +z
  return bottom + 2 * half.y * along;
}

float Solid::DistanceTo(kr::Vec2 p) const {
  if (Contains(p)) return 0;
  float d = 1e30f;
  for (size_t i = 0; i < outline.size(); ++i)
    d = std::min(d, SegmentDistance(p, outline[i], outline[(i + 1) % outline.size()]));
  return d;
}

float Solid::DistanceTo(const Solid& other) const {
  // Convex outlines apart are nearest at a corner of one against a side of the other.
  float d = 1e30f;
  for (kr::Vec2 v : outline) d = std::min(d, other.DistanceTo(v));
  for (kr::Vec2 v : other.outline) d = std::min(d, DistanceTo(v));
  // Two 4 by 1 bars crossed like a plus have each corner 1.5 away from the other bar, so the
  // corner distances alone would miss the overlap.
  if (d > 0) {
    // Crossing sides with no corner inside the other: they overlap.
    for (size_t i = 0; i < outline.size(); ++i)
      for (size_t j = 0; j < other.outline.size(); ++j) {
        kr::Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        kr::Vec2 c = other.outline[j], e = other.outline[(j + 1) % other.outline.size()];
        if (Cross(a, b, c) * Cross(a, b, e) < 0 && Cross(c, e, a) * Cross(c, e, b) < 0) return 0;
      }
  }
  return d;
}

std::vector<Solid> RoomSolids::Collect(const RoomDesc& room) {
  std::vector<Solid> out;
  for (const ObjectDesc& o : room.objects) Walk(o, Placement{}, out);
  return out;
}

}  // namespace room
