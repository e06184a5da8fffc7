/*
 * Collects the receiver triangles that a decal's box touches and caches them for reuse. Geometry
 * hashes the box and receivers first, and rebuilds only when that signature changes. Each vertex
 * carries its world position and its position in the unit box.
 */
#include "platform/render/Decal.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"

namespace kr {

namespace {
void HashMix(size_t& h, const float* v, int n) {
  for (int i = 0; i < n; ++i) h = (h ^ std::hash<float>{}(v[i])) * 1099511628211ull;
}
void HashMix(size_t& h, const glm::mat4& m) { HashMix(h, &m[0][0], 16); }
}  // namespace

glm::mat4 Decal::BoxToWorld() const {
  glm::mat4 m = GetNode()->GetDrawLocalToWorld();
  m = glm::translate(m, pivot * size);
  // The minimum keeps a flat box invertible, as Geometry needs: a side of 0 becomes 0.0001.
  return glm::scale(m, glm::max(glm::abs(size), glm::vec3(1e-4f)));
}

Bounds Decal::WorldBounds() const { return Bounds{glm::vec3(-0.5f), glm::vec3(0.5f)}.Transformed(BoxToWorld()); }

const std::vector<DecalVertex>& Decal::Geometry(const std::vector<Receiver>& receivers) {
  glm::mat4 boxToWorld = BoxToWorld();
  size_t sig = 14695981039346656037ull;
  HashMix(sig, boxToWorld);
  for (const auto& r : receivers) {
    HashMix(sig, r.localToWorld);
    // Only the mesh's address and version are hashed, so vertex edits must change meshVersion or
    // the old geometry stays.
    sig = (sig ^ std::hash<const void*>{}(r.mesh) ^ r.meshVersion) * 1099511628211ull;
  }
  if (sig == signature_) return geometry_;
  signature_ = sig;
  geometry_.clear();

  glm::mat4 worldToBox = glm::inverse(boxToWorld);
  glm::vec3 forward = glm::normalize(glm::vec3(boxToWorld[2]));
  for (const auto& r : receivers) {
    const MeshData& mesh = *r.mesh;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      glm::vec3 w[3], l[3];
      for (int k = 0; k < 3; ++k) {
        w[k] = glm::vec3(r.localToWorld * glm::vec4(mesh.positions[mesh.indices[t + k]], 1.0f));
        l[k] = glm::vec3(worldToBox * glm::vec4(w[k], 1.0f));
      }
      bool outside = false;
      for (int axis = 0; axis < 3 && !outside; ++axis) {
        // Rejects a triangle only when all three corners lie beyond the same face, so one that
        // crosses the box is kept whole, unclipped.
        if (l[0][axis] <= -0.5f && l[1][axis] <= -0.5f && l[2][axis] <= -0.5f) outside = true;
        if (l[0][axis] >= 0.5f && l[1][axis] >= 0.5f && l[2][axis] >= 0.5f) outside = true;
      }
      if (outside) continue;
      // Below, 0.25 is the cosine of about 75.5 degrees between normal and projection; abs accepts
      // either winding.
      glm::vec3 n = glm::cross(w[1] - w[0], w[2] - w[0]);
      float len = glm::length(n);
      // Surfaces seen edge-on from the projector would smear the pattern.
      if (len < 1e-12f || std::abs(glm::dot(n / len, forward)) < 0.25f) continue;
      for (int k = 0; k < 3; ++k) geometry_.push_back({w[k], l[k]});
    }
  }
  return geometry_;
}

}  // namespace kr

KR_REGISTER(Decal) {
  kr::RegisterClass<kr::Decal>("Decal")
      .Field("size", &kr::Decal::size)
      .Field("pivot", &kr::Decal::pivot)
      .Field("seed", &kr::Decal::seed)
      .Field("receiverLayers", &kr::Decal::receiverLayers);
}
