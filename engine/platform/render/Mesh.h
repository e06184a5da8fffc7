// A mesh asset: CPU data shared by renderers (and colliders), uploaded to GL on first draw.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/MeshData.h"

namespace kr {

class GpuMesh;

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = "Mesh");
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  static std::shared_ptr<Mesh> Create(MeshData data, std::string name = "Mesh");

  std::string name;
  const MeshData& Data() const { return data_; }
  void SetData(MeshData data);
  const Bounds& GetBounds() const { return bounds_; }
  // Changes whenever the data does; caches built from the mesh compare it.
  uint64_t Version() const { return version_; }

  // The GL copy, uploaded or refreshed now if needed. Needs a current context.
  GpuMesh& Gpu();

 private:
  MeshData data_;
  Bounds bounds_;
  uint64_t version_ = 0;
  uint64_t gpuVersion_ = 0;
  std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace kr
