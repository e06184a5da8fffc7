// Merges opaque renderers that stay still into a few world-space meshes, one per layer and look, so a
// furnished room costs a handful of draw calls. Renderers that move leave the batch; after moving
// repeatedly they stay out for good.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "platform/render/RenderItem.h"

namespace kr {

struct StaticBatch {
  int layer = 0;
  bool castShadows = true;
  bool receiveShadows = true;
  Material look;  // the look of every member; colours are in the vertices
  Bounds bounds;
  int triangles = 0;
  std::unique_ptr<GpuMesh> gpu;
};

class StaticBatcher {
 public:
  // Frames a renderer must stay unchanged before it (re)joins, and how many times it may leave.
  static constexpr int kRejoinFrames = 30;
  static constexpr int kMaxEvictions = 2;
  static constexpr size_t kMaxBatchedVertices = 200000;

  // Takes this frame's opaque items; puts the ones drawn on their own in `individual`.
  void Update(const std::vector<RenderItem>& opaque, std::vector<const RenderItem*>& individual);
  const std::vector<std::unique_ptr<StaticBatch>>& Batches() const { return batches_; }
  int RebuildCount() const { return rebuilds_; }
  // Changes whenever the batches do (rebuilt or cleared): what was drawn from them before is stale then.
  uint64_t Version() const { return version_; }
  int BatchedCount() const { return batchedCount_; }
  void Clear();

 private:
  struct Track {
    Ref<MeshRenderer> ref;
    uint64_t order = 0;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
    uint64_t meshVersion = 0;
    size_t look = 0;
    int layer = 0;
    bool cast = true, receive = true;
    int still = 0;
    int evictions = 0;
    bool batched = false;
    uint64_t seenFrame = 0;
    const RenderItem* item = nullptr;
  };
  void Rebuild();

  std::unordered_map<const MeshRenderer*, Track> tracks_;
  std::vector<std::unique_ptr<StaticBatch>> batches_;
  uint64_t frame_ = 0;
  uint64_t nextOrder_ = 0;
  uint64_t version_ = 0;
  int rebuilds_ = 0;
  int batchedCount_ = 0;
};

}  // namespace kr
