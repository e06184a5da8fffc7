/*
 * Keeps a mesh and builds one of two Bullet shapes from it: a convex hull when convex is set or a
 * non-kinematic body carries the collider, otherwise a triangle mesh. SetMesh checks and stores
 * the arrays and raises version_, which makes ShapeFieldsChanged true until BuildShape has run
 * again. The triangle shape reads its arrays and edge data from members of this class, so those
 * must outlive it.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshData.h"

namespace kr {

MeshCollider::MeshCollider() = default;

// The base destructor would come too late, as this class's members are gone by then.
MeshCollider::~MeshCollider() {
  // Out of the world before the arrays the triangle shape reads go.
  PhysicsWorld::Get().Unregister(this);
}

// Only the first error found is logged. A refused mesh empties the collider instead of keeping the
// old one, and version_ rises either way so that the old shape is replaced. Empty indices pass
// here, since a hull needs only points.
bool MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  std::string error;
  for (size_t i = 0; i < vertices.size() && error.empty(); ++i)
    if (!std::isfinite(vertices[i].x) || !std::isfinite(vertices[i].y) || !std::isfinite(vertices[i].z))
      error = "vertex " + std::to_string(i) + " is not finite";
  if (error.empty() && indices.size() % 3 != 0)
    error = "index count " + std::to_string(indices.size()) + " is not a multiple of 3";
  for (size_t i = 0; i < indices.size() && error.empty(); ++i)
    if (indices[i] >= vertices.size())
      error = "index " + std::to_string(i) + " is " + std::to_string(indices[i]) + ", past the " +
              std::to_string(vertices.size()) + " vertices";
  if (error.empty() && vertices.empty()) error = "the mesh has no vertices";
  version_++;
  if (!error.empty()) {
    Log::Error(Describe("MeshCollider") + ": " + error);
    vertices_.clear();
    indices_.clear();
    return false;
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  return true;
}

bool MeshCollider::SetMesh(const MeshData& mesh) { return SetMesh(mesh.positions, mesh.indices); }

bool MeshCollider::WantsHull() const {
  if (convex) return true;
  Rigidbody* rb = GetAttachedRigidbody();
  return rb && !rb->IsKinematic();
}

// The hull choice is compared too: gaining a body or switching it to kinematic can call for the
// other shape with no field here touched.
bool MeshCollider::ShapeFieldsChanged() const { return version_ != builtVersion_ || WantsHull() != builtHull_; }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) {
  // Noted before the early returns, so an unusable mesh is not reported as changed until something
  // about it changes.
  builtVersion_ = version_;
  builtHull_ = WantsHull();
  if (vertices_.empty()) {
    // A mesh that SetMesh refused has had its error already.
    if (version_ == 0) Log::Error(Describe("MeshCollider") + ": no mesh set");
    return nullptr;
  }
  if (!convex && builtHull_)
    Log::Error(Describe("MeshCollider") + ": a moving body cannot use triangles; using the convex hull");
  if (builtHull_) {
    // Bullet adds its margin outside a hull; shrinking the hull by it first keeps the surface on the mesh.
    std::vector<glm::vec3> points(vertices_.size());
    for (size_t i = 0; i < vertices_.size(); ++i) points[i] = vertices_[i] * scale;
    btConvexHullComputer computer;
    // Asks for a shrink of 0.02, limited to a quarter of the distance from the hull's centre to
    // its nearest face: at 0.04 the shrink is 0.01. The amount returned becomes the margin.
    btScalar shrink = computer.compute(&points[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(points.size()),
                                       0.02f, 0.25f);
    auto hull = std::make_unique<btConvexHullShape>();
    if (shrink > 0.0f && computer.vertices.size() >= 4) {
      for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
      hull->setMargin(shrink);
    } else {
      // Flat or degenerate: nothing to shrink; a thin margin keeps contacts working.
      for (const glm::vec3& p : points) hull->addPoint(btVector3(p.x, p.y, p.z), false);
      hull->setMargin(0.005f);
    }
    // addPoint was told to skip the bounds for each point, so they are computed once here.
    hull->recalcLocalAabb();
    return hull;
  }
  if (indices_.empty()) {
    Log::Error(Describe("MeshCollider") + ": a triangle mesh needs indices (or set convex)");
    return nullptr;
  }
  scaledVertices_.resize(vertices_.size());
  // The scale goes into a copy; vertices_ stays unscaled so a rebuild at another scale starts from
  // the original.
  for (size_t i = 0; i < vertices_.size(); ++i) scaledVertices_[i] = vertices_[i] * scale;
  triangleIndices_.assign(indices_.begin(), indices_.end());
  triangles_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(triangleIndices_.size() / 3), triangleIndices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(scaledVertices_.size()), reinterpret_cast<btScalar*>(scaledVertices_.data()),
      static_cast<int>(sizeof(glm::vec3)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
  shape->setMargin(0.01f);
  // Lets contacts on a seam between two triangles take the surface's normal (see CombineMaterials).
  edges_ = std::make_unique<btTriangleInfoMap>();
  // The shape keeps only a pointer to this map, so edges_ has to own it.
  btGenerateInternalEdgeInfo(shape.get(), edges_.get());
  return shape;
}

// Half the thinnest side of the scaled bounding box, with a floor of 0.01 so a flat mesh still has
// a size: a 4 × 0 × 4 ground gives 0.01. Without vertices it is 0.
float MeshCollider::InnerRadius(const Vec3& scale) const {
  if (vertices_.empty()) return 0.0f;
  glm::vec3 lo = vertices_.front() * scale, hi = lo;
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v * scale);
    hi = glm::max(hi, v * scale);
  }
  glm::vec3 half = (hi - lo) * 0.5f;
  return std::max(0.01f, std::min({half.x, half.y, half.z}));
}

}  // namespace kr

KR_REGISTER(MeshCollider) {
  kr::RegisterClass<kr::MeshCollider>("MeshCollider")
      .Base<kr::Collider>("Collider")
      .Field("convex", &kr::MeshCollider::convex);
}
