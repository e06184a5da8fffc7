// A mesh uploaded to GL: one interleaved vertex buffer (position, normal, uv, colour) and 32-bit indices.
#pragma once
#include <cstdint>

#include "platform/render/MeshData.h"

namespace kr {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  void Upload(const MeshData& data);
  // Draws `count` indices from `first` (all when count < 0).
  void Draw(int first = 0, int count = -1) const;
  int IndexCount() const { return indexCount_; }
  // False once the context it was made in is gone.
  bool IsLive() const;

 private:
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint64_t generation_ = 0;
  int indexCount_ = 0;
  size_t vboBytes_ = 0, iboBytes_ = 0;
};

}  // namespace kr
