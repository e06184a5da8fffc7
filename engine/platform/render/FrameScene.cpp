/*
 * Gathers the active components into per-frame lists and answers questions about them. Collect
 * must run first; the other methods only read its lists, which hold raw pointers to the
 * components, meshes and materials. Signature folds all that affects one camera's picture into a
 * single hash, while ShownItems hashes each thing separately, so a caller can tell which one
 * changed. Both use the same hasher and the same layer test.
 */
#include "platform/render/FrameScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Decal.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QuadVertex.h"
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
  // Stable, so cameras of equal depth keep the order the engine visits them in.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  e.ForEachActiveComponent<Light>([&](Light* l) {
    if (!light) light = l;
  });
  e.ForEachActiveComponent<MeshRenderer>([&](MeshRenderer* r) {
    Material* m = r->GetSharedMaterial().get();
    if (!r->mesh || !m || r->mesh->Data().indices.empty()) return;
    // Fully faded items would blend to nothing. An opaque material is kept whatever its alpha.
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
// A running FNV-1a hash. The overloads below send floats, glm vectors and matrices through
// rounding; any other type takes the template and is hashed byte by byte, padding included, so a
// struct needs its own overload.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  template <typename T>
  void Add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  // Rounds to steps of 0.0001: 1.00001 and 1.00002 both hash as 10000, while 1.00006 hashes as
  // 10001.
  void Add(float v) { Add(std::lround(static_cast<double>(v) * 1e4)); }
  void Add(const glm::vec2& v) {
    for (int i = 0; i < 2; ++i) Add(v[i]);
  }
  void Add(const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) Add(v[i]);
  }
  void Add(const glm::vec4& v) {
    for (int i = 0; i < 4; ++i) Add(v[i]);
  }
  void Add(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c) Add(m[c]);
  }
  // How a renderer looks where it is.
  void Add(const RenderItem& it) {
    // The address tells meshes apart; the version catches an edit made in place to the same mesh.
    Add(it.mesh);
    Add(it.mesh->Version());
    Add(it.material);
    Add(it.material->color);
    Add(it.material->LookKey());
    Add(it.world);
    Add(it.receiveShadows);
  }
  void Add(const QuadVertex& q) {
    Add(q.position);
    Add(q.color);
    Add(q.uv);
    Add(q.shape);
  }
};

// A layer outside 0..31 is shown by no camera. Layer 3 tests the bit worth 8.
bool Shows(const Camera& camera, const Node* node) {
  int layer = node->layer;
  return layer >= 0 && layer < 32 && ((camera.cullingMask >> layer) & 1u);
}
}  // namespace

uint64_t FrameScene::Signature(const Camera& camera) const {
  Fnv f;
  const glm::mat4 cameraToWorld = camera.GetNode()->GetDrawLocalToWorld();
  f.Add(cameraToWorld);
  f.Add(camera.fieldOfView);
  f.Add(camera.nearClipPlane);
  f.Add(camera.farClipPlane);
  f.Add(camera.cullingMask);
  f.Add(camera.clearFlags);
  f.Add(camera.backgroundColor);
  // The pointer is hashed even when null, so gaining or losing the sun changes the result.
  f.Add(light);
  if (light) {
    f.Add(light->Direction());
    f.Add(light->color);
    f.Add(light->intensity);
    f.Add(light->shadows);
    f.Add(light->shadowStrength);
    f.Add(light->ambientColor);
    f.Add(light->ambientGroundColor);
  }
  for (const auto* list : {&opaque, &transparent})
    for (const RenderItem& it : *list) {
      // A caster on a layer this camera leaves out still darkens what it shows.
      if (!it.castShadows && !Shows(camera, it.renderer->GetNode())) continue;
      f.Add(it.renderer);
      f.Add(it);
      f.Add(it.layer);
      f.Add(it.castShadows);
    }
  // Lines and sprites by the quads they make, so every field that changes their look counts.
  std::vector<QuadVertex> quads;
  for (const LineRenderer* l : lines)
    if (Shows(camera, l->GetNode())) {
      f.Add(l);
      l->AppendQuads(Vec3(cameraToWorld[3]), quads);
    }
  for (const SpriteRenderer* s : sprites)
    if (Shows(camera, s->GetNode())) {
      f.Add(s);
      // The quad's hashed fields do not carry the draw order, so it is added by itself.
      f.Add(s->sortingOrder);
      s->AppendQuad(cameraToWorld, quads);
    }
  // Quads are built from the camera's place, which is why they are made anew for each camera here.
  for (const QuadVertex& q : quads) f.Add(q);
  for (const Decal* d : decals) {
    if (!Shows(camera, d->GetNode())) continue;
    f.Add(d);
    f.Add(d->GetNode()->GetDrawLocalToWorld());
    f.Add(d->size);
    f.Add(d->pivot);
    f.Add(d->seed);
    f.Add(d->receiverLayers);
    // Only the material's look counts, not its address: swapping in another with equal colour and
    // key leaves the hash alone.
    if (d->material) {
      f.Add(d->material->color);
      f.Add(d->material->LookKey());
    }
  }
  return f.h;
}

// Unlike Signature, this leaves out shadow casters on layers the camera does not show. Each item
// gets a fresh hash, so a change in one does not disturb the others.
std::vector<FrameScene::ShownItem> FrameScene::ShownItems(const Camera& camera) const {
  std::vector<ShownItem> items;
  for (const auto* list : {&opaque, &transparent})
    for (const RenderItem& it : *list) {
      if (!Shows(camera, it.renderer->GetNode())) continue;
      Fnv f;
      f.Add(it);
      items.push_back({it.renderer, f.h, it.bounds, true});
    }
  const glm::mat4 cameraToWorld = camera.GetNode()->GetDrawLocalToWorld();
  std::vector<QuadVertex> quads;
  auto addQuads = [&](const void* who) {
    Fnv f;
    // Starts inside out so the first vertex sets both corners. If no quads were made, it stays
    // inside out.
    Bounds b{glm::vec3(1e30f), glm::vec3(-1e30f)};
    for (const QuadVertex& q : quads) {
      f.Add(q);
      b.min = glm::min(b.min, q.position);
      b.max = glm::max(b.max, q.position);
    }
    items.push_back({who, f.h, b, true});
    // Emptied so the next line or sprite does not inherit these vertices.
    quads.clear();
  };
  for (const LineRenderer* l : lines)
    if (Shows(camera, l->GetNode())) {
      l->AppendQuads(Vec3(cameraToWorld[3]), quads);
      addQuads(l);
    }
  for (const SpriteRenderer* s : sprites)
    if (Shows(camera, s->GetNode())) {
      s->AppendQuad(cameraToWorld, quads);
      addQuads(s);
    }
  // The look is 0 for every decal, so a changed decal shows up in Signature but not here.
  for (const Decal* d : decals)
    if (Shows(camera, d->GetNode())) items.push_back({d, 0, {}, false});
  return items;
}

Bounds FrameScene::ShadowBounds() const {
  Bounds b;
  bool any = false;
  auto add = [&](const RenderItem& it) {
    if (!it.castShadows && !it.receiveShadows) return;
    // The first item seeds the box; otherwise the default Bounds would be merged in and could
    // stretch it. With no casters or receivers that default is returned. Items spanning x 0..2 and
    // 5..6 give 0..6.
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
