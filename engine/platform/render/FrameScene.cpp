#include "platform/render/FrameScene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace kr {

void FrameScene::Collect() {
  cameras.clear();
  opaque.clear();
  transparent.clear();
  lines.clear();
  sprites.clear();
  decals.clear();
  light = nullptr;
  Engine& e = Engine::Get();
  e.ForEachActiveComponent<Camera>([&](Camera* c) { cameras.push_back(c); });
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  e.ForEachActiveComponent<Light>([&](Light* l) {
    if (!light) light = l;
  });
  e.ForEachActiveComponent<MeshRenderer>([&](MeshRenderer* r) {
    Material* m = r->GetSharedMaterial().get();
    if (!r->mesh || !m || r->mesh->Data().indices.empty()) return;
    if (m->IsTransparent() && m->color.a <= 0.0f) return;
    RenderItem it;
    it.renderer = r;
    it.mesh = r->mesh.get();
    it.material = m;
    it.world = r->GetNode()->GetDrawLocalToWorld();
    it.bounds = r->mesh->GetBounds().Transformed(it.world);
    it.layer = r->GetNode()->layer;
    it.castShadows = r->castShadows;
    it.receiveShadows = r->receiveShadows;
    (m->IsTransparent() ? transparent : opaque).push_back(it);
  });
  e.ForEachActiveComponent<LineRenderer>([&](LineRenderer* l) { lines.push_back(l); });
  e.ForEachActiveComponent<SpriteRenderer>([&](SpriteRenderer* s) { sprites.push_back(s); });
  e.ForEachActiveComponent<Decal>([&](Decal* d) { decals.push_back(d); });
}

Bounds FrameScene::ShadowBounds() const {
  Bounds b;
  bool any = false;
  auto add = [&](const RenderItem& it) {
    if (!it.castShadows && !it.receiveShadows) return;
    if (!any) b = it.bounds;
    b.min = glm::min(b.min, it.bounds.min);
    b.max = glm::max(b.max, it.bounds.max);
    any = true;
  };
  for (const auto& it : opaque) add(it);
  for (const auto& it : transparent) add(it);
  return b;
}

}  // namespace kr
