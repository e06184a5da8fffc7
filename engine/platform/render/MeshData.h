// CPU mesh data shared by the renderer and the physics colliders; GL-free.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kr {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Size() const { return max - min; }
  bool Intersects(const Bounds& o) const;
  // The axis-aligned box around this box after an affine transform.
  Bounds Transformed(const glm::mat4& m) const;
};

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  // Optional per-vertex colours, multiplied with the material colour; empty means white.
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;  // triangles, clockwise seen from the outside (left-handed)

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }
  Bounds ComputeBounds() const;
  // Appends another mesh with its points moved by `transform` (normals by its inverse transpose).
  void Append(const MeshData& other, const glm::mat4& transform = glm::mat4(1.0f));
  // Sets every vertex colour (allocating the colour array).
  void SetColor(const glm::vec4& color);
  // Flat-shaded normals from the triangles; shared vertices get the average.
  void RecalculateNormals();
  // Every array the same length and every index in range.
  bool IsValid() const;
};

}  // namespace kr
