// Generators of the room's primitive shapes, centred on the origin, y up; GL-free (physics uses them too).
#pragma once
#include <glm/glm.hpp>

#include "platform/render/MeshData.h"

namespace kr {

class Primitives {
 public:
  static MeshData Box(const glm::vec3& size);
  // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
  static MeshData RoundedBox(const glm::vec3& size, float radius, int cornerSegments = 4);
  // Axis along y.
  static MeshData Cylinder(float radius, float height, int segments = 32);
  static MeshData Sphere(float radius, int segments = 32, int rings = 16);
  // Axis along y; `height` is the full length including both caps.
  static MeshData Capsule(float radius, float height, int segments = 24, int capRings = 8);
  // Base at -height/2, tip at +height/2.
  static MeshData Cone(float radius, float height, int segments = 32);
  // Ring in the xz plane.
  static MeshData Torus(float majorRadius, float minorRadius, int majorSegments = 32, int minorSegments = 16);
  // A ramp: full height at +z, zero at -z (the slope rises along +z).
  static MeshData Wedge(const glm::vec3& size);
  // In the xz plane facing +y; subdivided so vertex lighting and decals have vertices to work with.
  static MeshData Plane(float width, float depth, int subdivisions = 1);
};

}  // namespace kr
