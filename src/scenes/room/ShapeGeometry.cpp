/*
 * Works out an object's size, placement and component class names from its description alone, with
 * no state kept between calls. ColliderClass and ComponentClasses must agree with what is really
 * built on the node, since they only name classes.
 */
#include "scenes/room/ShapeGeometry.h"

namespace room {

// The child's offset is turned by the parent before it is added: under a parent at (10, 0, 0)
// turned 90 degrees about y, a child at (0, 0, 1) lands at (11, 0, 0).
Placement Placement::Then(const ObjectDesc& child) const {
  return {position + rotation * child.position, rotation * kr::QuatFromEuler(child.rotation)};
}

kr::Vec3 ShapeGeometry::Extents(const ObjectDesc& o) {
  switch (o.shape) {
    case Shape::Group:
      return kr::Vec3(0.0f);
    case Shape::Box:
    case Shape::RoundedBox:
    case Shape::Wedge:
      return o.size;
    case Shape::Plane:
      return {o.size.x, kPlaneThickness, o.size.z};
    case Shape::Sphere:
      return kr::Vec3(2 * o.radius);
    case Shape::Cylinder:
    case Shape::Cone:
    case Shape::Capsule:
      return {2 * o.radius, o.height, 2 * o.radius};
    case Shape::Torus:
      // The radius runs to the middle of the tube: radius 3 with tube 1 is 8 across and 2 high.
      return {2 * (o.radius + o.tube), 2 * o.tube, 2 * (o.radius + o.tube)};
  }
  return kr::Vec3(0.0f);
}

kr::Vec3 ShapeGeometry::Centre(const ObjectDesc& o) {
  // Half the thickness down puts the slab's top at y = 0, level with the face.
  return o.shape == Shape::Plane ? kr::Vec3(0, -kPlaneThickness / 2, 0) : kr::Vec3(0.0f);
}

bool ShapeGeometry::HasCollider(const ObjectDesc& o) {
  return o.collider != ColliderMode::None && o.shape != Shape::Group;
}

std::string ShapeGeometry::ColliderClass(const ObjectDesc& o) {
  if (o.collider == ColliderMode::None || o.shape == Shape::Group) return "";
  // Tested before the shape, so a cut piece gets a box whatever its shape is.
  if (o.cupCut) return "BoxCollider";  // with turned boxes on child nodes round the hole
  switch (o.shape) {
    case Shape::Wedge:
      return "";  // a box along the slope, on a child node
    case Shape::Box:
    case Shape::RoundedBox:
    case Shape::Plane:
      return "BoxCollider";
    case Shape::Sphere:
      return "SphereCollider";
    case Shape::Capsule:
      return "CapsuleCollider";
    // Cylinder, cone and torus end up here; a group has already returned.
    default:
      return "MeshCollider";
  }
}

std::vector<std::string> ShapeGeometry::ComponentClasses(const ObjectDesc& o) {
  std::vector<std::string> out;
  if (o.shape != Shape::Group) out.push_back("MeshRenderer");
  // A wedge adds no collider entry, because its collider is not on this node.
  if (std::string c = ColliderClass(o); !c.empty()) out.push_back(c);
  if (o.body) out.push_back("Rigidbody");
  for (const PropDesc& p : o.props) out.push_back(p.className);
  return out;
}

}  // namespace room
