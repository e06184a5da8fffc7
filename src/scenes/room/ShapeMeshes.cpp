/*
 * Builds mesh data for room objects and keeps it in two maps, one for drawn meshes and one for
 * collision shapes. For and CollisionFor both make a text key from the measures, return the stored
 * entry if there is one, and otherwise generate and store it. Whatever changes the resulting
 * geometry or colour has to be part of the key, or different objects would share one mesh.
 */
#include "scenes/room/ShapeMeshes.h"

#include <algorithm>
#include <cstdio>

#include "platform/render/Primitives.h"
#include "scenes/room/HoledBox.h"
#include "scenes/room/ShapeGeometry.h"

namespace room {

namespace {
// Large flat pieces get more vertices so vertex lighting and decals have something to work with.
int PlaneSubdivisions(const kr::Vec3& size) {
  // One step per 10 units of the longer side, rounded down: 45 gives 4, 5 is raised to 1 and 200
  // is held at 16.
  return std::clamp(static_cast<int>(std::max(size.x, size.z) / 10.0f), 1, 16);
}
}  // namespace

// All measures go in, even those the shape ignores, so spheres of equal radius but different size
// get separate entries. %g writes six significant digits; measures that differ beyond that give
// the same key.
std::string ShapeMeshes::Key(const ObjectDesc& o, std::optional<kr::Vec2> hole, float holeRadius) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%d|%g,%g,%g|%g|%g|%g", static_cast<int>(o.shape), o.size.x, o.size.y, o.size.z,
                o.radius, o.height, o.tube);
  std::string key = buf;
  if (hole) {
    std::snprintf(buf, sizeof buf, "|hole %g,%g,%g", hole->x, hole->y, holeRadius);
    key += buf;
  }
  return key;
}

kr::MeshData ShapeMeshes::Generate(const ObjectDesc& o, std::optional<kr::Vec2> hole, float holeRadius) {
  // A piece with a hole is built from its extents alone, whatever its shape.
  if (hole) {
    kr::MeshData m = HoledBox::Build(ShapeGeometry::Extents(o), *hole, holeRadius);
    const kr::Vec3 c = ShapeGeometry::Centre(o);
    // Moves a plane's slab down by half its thickness; for other shapes the centre is zero and
    // nothing shifts.
    for (kr::Vec3& p : m.positions) p += c;
    return m;
  }
  using kr::Primitives;
  switch (o.shape) {
    case Shape::Box:
      return Primitives::Box(o.size);
    case Shape::RoundedBox:
      return Primitives::RoundedBox(o.size, o.radius);
    case Shape::Cylinder:
      return Primitives::Cylinder(o.radius, o.height);
    case Shape::Sphere:
      return Primitives::Sphere(o.radius);
    case Shape::Capsule:
      return Primitives::Capsule(o.radius, o.height);
    case Shape::Cone:
      return Primitives::Cone(o.radius, o.height);
    case Shape::Torus:
      return Primitives::Torus(o.radius, o.tube);
    case Shape::Wedge:
      return Primitives::Wedge(o.size);
    case Shape::Plane:
      return Primitives::Plane(o.size.x, o.size.z, PlaneSubdivisions(o.size));
    case Shape::Group:
      break;
  }
  return {};
}

// The hole is left out, so a cut object gets the collision shape of the whole one. The reference
// stays good while this ShapeMeshes lives, because map entries do not move and none are erased
// here.
const kr::MeshData& ShapeMeshes::CollisionFor(const ObjectDesc& o) {
  std::string key = Key(o, std::nullopt, 0);
  auto it = collision_.find(key);
  if (it != collision_.end()) return it->second;
  using kr::Primitives;
  kr::MeshData m;
  switch (o.shape) {
    case Shape::Cylinder:
      m = Primitives::Cylinder(o.radius, o.height, 16);
      break;
    case Shape::Cone:
      m = Primitives::Cone(o.radius, o.height, 16);
      break;
    case Shape::Torus:
      m = Primitives::Torus(o.radius, o.tube, 24, 8);
      break;
    default:
      // Shapes without a coarser form collide with the same data they are drawn with.
      m = Generate(o, std::nullopt, 0);
      break;
  }
  return collision_.emplace(key, std::move(m)).first->second;
}

std::shared_ptr<kr::Mesh> ShapeMeshes::For(const ObjectDesc& o, std::optional<kr::Color> vertexColor,
                                           std::optional<kr::Vec2> hole, float holeRadius) {
  std::string key = Key(o, hole, holeRadius);
  // The colour is baked into the vertices, so each colour needs its own mesh and its own key.
  if (vertexColor) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "|rgba %g,%g,%g,%g", vertexColor->r, vertexColor->g, vertexColor->b, vertexColor->a);
    key += buf;
  }
  auto it = meshes_.find(key);
  if (it != meshes_.end()) return it->second;
  kr::MeshData data = Generate(o, hole, holeRadius);
  if (vertexColor) data.SetColor(vertexColor->ToVec4());
  // A shared mesh carries the name of the first object that asked for it.
  auto mesh = kr::Mesh::Create(std::move(data), o.name);
  meshes_.emplace(key, mesh);
  return mesh;
}

}  // namespace room
