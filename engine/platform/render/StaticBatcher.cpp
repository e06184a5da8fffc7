/*
 * Merges renderers that stay unchanged into shared meshes and hands the rest back to be drawn one
 * by one. Update compares each item with the track kept from the frame before, moves it in or out
 * of the batched set, drops tracks that weren't seen, and calls Rebuild at most once, at the end.
 * A renderer that changes leaves its batch and joins the individual list in the same call, so it
 * isn't drawn twice. version_ goes up whenever the batches are cleared or rebuilt.
 */
#include "platform/render/StaticBatcher.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace kr {

void StaticBatcher::Clear() {
  version_++;
  tracks_.clear();
  batches_.clear();
  batchedCount_ = 0;
}

void StaticBatcher::Update(const std::vector<RenderItem>& opaque, std::vector<const RenderItem*>& individual) {
  frame_++;
  bool dirty = false;
  for (const RenderItem& it : opaque) {
    auto found = tracks_.find(it.renderer);
    if (found != tracks_.end() && !found->second.ref.Alive()) {
      // Another renderer now lives at a freed one's address.
      if (found->second.batched) dirty = true;
      tracks_.erase(found);
      found = tracks_.end();
    }
    glm::vec4 color = it.material->color.ToVec4();
    size_t look = it.material->LookKey();
    uint64_t version = it.mesh->Version();
    if (found == tracks_.end()) {
      Track t;
      t.ref = Ref<MeshRenderer>(it.renderer);
      t.order = nextOrder_++;
      // New renderers join at once: a scene's furniture appears together, so one rebuild covers it.
      t.still = kRejoinFrames;
      found = tracks_.emplace(it.renderer, t).first;
    } else {
      Track& t = found->second;
      bool same = t.world == it.world && t.color == color && t.meshVersion == version && t.look == look &&
                  t.layer == it.layer && t.cast == it.castShadows && t.receive == it.receiveShadows;
      if (same) {
        t.still++;
      } else {
        // One change restarts the count, so a moving renderer stays out until it has rested for
        // kRejoinFrames frames.
        t.still = 0;
        if (t.batched) {
          t.batched = false;
          t.evictions++;
          dirty = true;
        }
      }
    }
    Track& t = found->second;
    t.world = it.world;
    t.color = color;
    t.meshVersion = version;
    t.look = look;
    t.layer = it.layer;
    t.cast = it.castShadows;
    t.receive = it.receiveShadows;
    t.seenFrame = frame_;
    // This points into the caller's vector, so it holds only for this call; Rebuild runs before
    // Update returns.
    t.item = &it;
    // Evictions are never counted down, so a renderer that keeps changing stops rejoining and no
    // longer forces rebuilds, as long as its track lives.
    if (!t.batched && t.still >= kRejoinFrames && t.evictions < kMaxEvictions &&
        it.mesh->Data().VertexCount() <= kMaxBatchedVertices) {
      t.batched = true;
      dirty = true;
    }
    if (!t.batched) individual.push_back(&it);
  }
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    if (it->second.seenFrame != frame_) {
      if (it->second.batched) dirty = true;
      it = tracks_.erase(it);
    } else {
      ++it;
    }
  }
  if (dirty) Rebuild();
}

void StaticBatcher::Rebuild() {
  rebuilds_++;
  version_++;
  batches_.clear();
  batchedCount_ = 0;
  using Key = std::tuple<int, size_t, bool, bool>;
  std::map<Key, std::vector<const Track*>> groups;
  for (auto& [ptr, t] : tracks_)
    if (t.batched) groups[{t.layer, t.look, t.cast, t.receive}].push_back(&t);
  for (auto& [key, members] : groups) {
    // First-seen order keeps the merged mesh independent of how tracks_ happens to be walked.
    std::sort(members.begin(), members.end(), [](const Track* a, const Track* b) { return a->order < b->order; });
    MeshData merged;
    auto batch = std::make_unique<StaticBatch>();
    batch->layer = std::get<0>(key);
    batch->castShadows = std::get<2>(key);
    batch->receiveShadows = std::get<3>(key);
    batch->look = *members.front()->item->material;
    // Each member's colour goes into its vertices, and kLitFragment multiplies uColor by them, so
    // the shared material has to be white or it would tint twice.
    batch->look.color = Color(1, 1, 1, 1);
    bool first = true;
    for (const Track* t : members) {
      const MeshData& src = t->item->mesh->Data();
      size_t base = merged.positions.size();
      merged.Append(src, t->world);
      // Vertices that came without colours get white, so the multiplication below leaves them with
      // exactly the member's colour.
      merged.colors.resize(merged.positions.size(), glm::vec4(1.0f));
      for (size_t i = base; i < merged.positions.size(); ++i) merged.colors[i] *= t->color;
      Bounds b = t->item->bounds;
      // The first member seeds the box; otherwise the default bounds would be merged into it.
      if (first) batch->bounds = b;
      batch->bounds.min = glm::min(batch->bounds.min, b.min);
      batch->bounds.max = glm::max(batch->bounds.max, b.max);
      first = false;
      batchedCount_++;
    }
    batch->triangles = static_cast<int>(merged.TriangleCount());
    batch->gpu = std::make_unique<GpuMesh>();
    batch->gpu->Upload(merged);
    batches_.push_back(std::move(batch));
  }
}

}  // namespace kr
