// A mesh collider from vertex and triangle index arrays: its convex hull, or the triangles themselves.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace kr {

struct MeshData;

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  // Triangles collide only with moving bodies' convex shapes; a body that moves needs convex on.
  bool convex = false;

  // Checks the arrays (three indices per triangle, each in range); on an error keeps no mesh.
  bool SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  bool SetMesh(const MeshData& mesh);
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;
  bool ShapeFieldsChanged() const override;
  float InnerRadius(const Vec3& scale) const override;

 private:
  bool WantsHull() const;

  std::vector<glm::vec3> vertices_;
  std::vector<uint32_t> indices_;
  uint64_t version_ = 0;
  uint64_t builtVersion_ = ~0ull;
  bool builtHull_ = false;
  // What a triangle shape reads from; kept alive as long as the shape.
  std::vector<glm::vec3> scaledVertices_;
  std::vector<int> triangleIndices_;
  std::unique_ptr<btTriangleIndexVertexArray> triangles_;
  std::unique_ptr<btTriangleInfoMap> edges_;  // which triangle edges are inner seams
};

}  // namespace kr
