#include "platform/render/FrameScene.h"

#include <algorithm>
#include <cmath>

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

namespace {
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  template <typename T>
  void Add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) Add(std::lround(static_cast<double>(m[c][r]) * 1e4));
  }
};

bool Shows(const Camera& camera, const Node* node) {
  int layer = node->layer;
  return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1u);
}
}  // namespace

uint64_t FrameScene::Signature(const Camera& camera) const {
  Fnv f;
  f.Add(camera.GetNode()->GetDrawLocalToWorld());
  f.Add(camera.fieldOfView);
  f.Add(camera.nearClipPlane);
  f.Add(camera.farClipPlane);
  f.Add(camera.clearFlags);
  f.Add(camera.backgroundColor);
  f.Add(light);
  if (light) {
    f.Add(light->Direction());
    f.Add(light->color);
    f.Add(light->intensity);
    f.Add(light->shadowStrength);
  }
  for (const auto* list : {&opaque, &transparent})
    for (const RenderItem& it : *list) {
      if (!Shows(camera, it.renderer->GetNode())) continue;
      f.Add(it.renderer);
      f.Add(it.mesh);
      f.Add(it.material);
      f.Add(it.material->color);
      f.Add(it.world);
    }
  auto addNode = [&](const Component* c) {
    if (!Shows(camera, c->GetNode())) return;
    f.Add(c);
    f.Add(c->GetNode()->GetDrawLocalToWorld());
  };
  for (const LineRenderer* l : lines) addNode(l);
  for (const SpriteRenderer* s : sprites) addNode(s);
  for (const Decal* d : decals) addNode(d);
  return f.h;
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
