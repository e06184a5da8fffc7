#include "platform/render/Mesh.h"

#include <atomic>

#include "platform/render/GpuMesh.h"

namespace kr {

namespace {
// Versions are unique across meshes so a cache keyed by version never confuses two meshes.
uint64_t NextVersion() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

Mesh::Mesh(MeshData data, std::string meshName) : name(std::move(meshName)) { SetData(std::move(data)); }

Mesh::~Mesh() = default;

std::shared_ptr<Mesh> Mesh::Create(MeshData data, std::string meshName) {
  return std::make_shared<Mesh>(std::move(data), std::move(meshName));
}

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  bounds_ = data_.ComputeBounds();
  version_ = NextVersion();
}

GpuMesh& Mesh::Gpu() {
  if (!gpu_ || !gpu_->IsLive()) {
    gpu_ = std::make_unique<GpuMesh>();
    gpuVersion_ = 0;
  }
  if (gpuVersion_ != version_) {
    gpu_->Upload(data_);
    gpuVersion_ = version_;
  }
  return *gpu_;
}

}  // namespace kr
