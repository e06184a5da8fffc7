/*
 * Does the geometry work on plain arrays: boxes around points, merging meshes, normals from
 * triangles and a consistency check. The vertex arrays run in parallel, so one index picks a
 * position, normal, uv and colour, and Append pads what the other mesh lacks to keep them aligned.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <limits>

namespace kr {

// Boxes that merely touch count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
  return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
         max.z >= o.min.z;
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
  // Arvo's method: the new extents are the absolute matrix applied to the old ones.
  glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
  glm::vec3 e = Size() * 0.5f;
  glm::vec3 ne(0.0f);
  // Half extents (2, 1, 1) turned 90 degrees about z become (1, 2, 1); the absolute values stop
  // negative matrix entries from shrinking the box.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) ne[row] += std::abs(m[col][row]) * e[col];
  return {c - ne, c + ne};
}

Bounds MeshData::ComputeBounds() const {
  if (positions.empty()) return {};
  glm::vec3 lo(std::numeric_limits<float>::max());
  // The lowest float is the negated max(), because numeric_limits<float>::min() is the smallest
  // positive normal value.
  glm::vec3 hi(-std::numeric_limits<float>::max());
  for (const auto& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi};
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
  // Must be read before vertices are added: appending triangle 0, 1, 2 to a mesh of four vertices
  // writes 4, 5, 6.
  uint32_t base = static_cast<uint32_t>(positions.size());
  glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  bool anyColors = !colors.empty() || !other.colors.empty();
  // Once either mesh has colours, the vertices already here need them as well, and white leaves
  // their look unchanged.
  if (anyColors && colors.size() < positions.size()) colors.resize(positions.size(), glm::vec4(1.0f));
  for (size_t i = 0; i < other.positions.size(); ++i) {
    positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
    normals.push_back(i < other.normals.size() ? glm::normalize(normalMatrix * other.normals[i]) : glm::vec3(0, 1, 0));
    uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0.0f));
    if (anyColors) colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
  }
  indices.reserve(indices.size() + other.indices.size());
  for (uint32_t idx : other.indices) indices.push_back(base + idx);
}

void MeshData::SetColor(const glm::vec4& color) { colors.assign(positions.size(), color); }

void MeshData::RecalculateNormals() {
  normals.assign(positions.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const glm::vec3& a = positions[indices[t]];
    const glm::vec3& b = positions[indices[t + 1]];
    const glm::vec3& c = positions[indices[t + 2]];
    // Clockwise winding in a left-handed frame: (b - a) x (c - a) points outwards.
    glm::vec3 n = glm::cross(b - a, c - a);
    // The cross product is left unnormalised, with a length of twice the triangle's area, so
    // larger triangles weigh more in a shared normal.
    for (int k = 0; k < 3; ++k) normals[indices[t + k]] += n;
  }
  for (auto& n : normals) {
    float len = glm::length(n);
    // A vertex used by no triangle, or only by ones without area, has no direction to normalise
    // and gets up instead.
    n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
  }
}

bool MeshData::IsValid() const {
  size_t n = positions.size();
  if (normals.size() != n || uvs.size() != n) return false;
  if (!colors.empty() && colors.size() != n) return false;
  if (indices.size() % 3 != 0) return false;
  return std::all_of(indices.begin(), indices.end(), [n](uint32_t i) { return i < n; });
}

}  // namespace kr
