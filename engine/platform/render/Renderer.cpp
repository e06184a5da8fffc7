#include "platform/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/DecalPass.h"
#include "platform/render/DynamicBuffer.h"
#include "platform/render/EdgeSmoothPass.h"
#include "platform/render/GlContext.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/HeldPicture.h"
#include "platform/render/LazyShader.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/SkyPass.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticBatcher.h"
#include "platform/render/UiBatch.h"

namespace kr {

namespace {

constexpr int kShadowUnit = 1;
// Stencil goes with depth: the depth buffers hold both in one word, and the software rasteriser fills
// whole words but reads, masks and writes back each one when only depth is cleared.
constexpr GLbitfield kDepthClear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// The six planes of a view-projection's frustum (Gribb and Hartmann), normals pointing in.
struct Frustum {
  glm::vec4 planes[6];
  explicit Frustum(const glm::mat4& m) {
    glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
  }
  bool Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
      glm::vec3 v(p.x >= 0 ? b.max.x : b.min.x, p.y >= 0 ? b.max.y : b.min.y, p.z >= 0 ? b.max.z : b.min.z);
      if (glm::dot(glm::vec3(p), v) + p.w < 0.0f) return false;
    }
    return true;
  }
};

// The window pixels a world box covers as seen through `viewProj`; the whole screen when part of it is
// behind the eye.
ScreenBox ProjectedBox(const Bounds& bounds, const glm::mat4& viewProj, int width, int height) {
  if (bounds.min.x > bounds.max.x) return {};
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 8; ++i) {
    glm::vec3 corner((i & 1) ? bounds.max.x : bounds.min.x, (i & 2) ? bounds.max.y : bounds.min.y,
                     (i & 4) ? bounds.max.z : bounds.min.z);
    glm::vec4 clip = viewProj * glm::vec4(corner, 1.0f);
    if (clip.w <= 1e-4f) return ScreenBox::Whole(width, height);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  lo = glm::clamp(lo, glm::vec2(-2.0f), glm::vec2(2.0f));
  hi = glm::clamp(hi, glm::vec2(-2.0f), glm::vec2(2.0f));
  auto px = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
  return ScreenBox{static_cast<int>(std::floor(px(lo.x, width))), static_cast<int>(std::floor(px(lo.y, height))),
                   static_cast<int>(std::ceil(px(hi.x, width))), static_cast<int>(std::ceil(px(hi.y, height)))}
      .ClampedTo(width, height);
}

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1u); }

void SetLook(Shader& s, const Material& m) {
  if (m.pattern != SurfacePattern::None) {
    s.Set("uPatternColor", m.patternColor.ToVec4());
    s.Set("uPatternScale", m.patternScale);
  }
  s.Set("uSmoothness", m.smoothness);
}

constexpr int kLitVariants = ShaderSources::kLitShadings * ShaderSources::kLitPatterns * 2;

// What every lit program needs once per camera, set on a program the first time it is used after that.
struct LitFrameUniforms {
  glm::mat4 viewProj{1.0f};
  glm::vec3 cameraPos{0.0f};
  glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
  glm::vec3 lightColor{0.9f};
  glm::vec3 ambientSky{0.45f};
  glm::vec3 ambientGround{0.3f};
  glm::mat4 lightViewProj{1.0f};
  glm::vec2 shadowTexel{0.0f};
  float shadowStrength = 0.0f;
  int shading = 0;  // the lit variants' shading level this frame
};

}  // namespace

struct Renderer::Gl {
  uint64_t generation = 0;
  Gl() {
    for (int i = 0; i < kLitVariants; ++i) lit[i] = LazyShader(ShaderSources::Lit(), ShaderSources::Lit().variants[i]);
  }
  // Built on first use, as every program here: a scene compiles only the patterns it shows.
  LazyShader lit[kLitVariants];
  uint64_t litStamp[kLitVariants] = {};
  LitFrameUniforms litFrame;
  uint64_t litFrameStamp = 0;
  Shader* bound = nullptr;  // the lit program in use, null after another program was
  LazyShader shadow{ShaderSources::ShadowDepth()}, quads{ShaderSources::WorldQuads()};
  DecalPass decals;
  SkyPass sky;
  ShadowMap shadowMap;
  RenderTarget picture;  // the cameras draw here when the edges are smoothed after
  HeldPicture held;      // the first camera's picture of a still world
  HeldPicture screen;    // the whole last frame over it, interface and all
  EdgeSmoothPass edges;
  StaticBatcher batcher;
  DynamicBuffer quadBuffer{{{0, 3, offsetof(QuadVertex, position)},
                            {1, 4, offsetof(QuadVertex, color)},
                            {2, 2, offsetof(QuadVertex, uv)},
                            {3, 2, offsetof(QuadVertex, shape)}},
                           sizeof(QuadVertex)};
  UiBatch ui;
  std::vector<QuadVertex> quadScratch;
};

Renderer& Renderer::Get() {
  static Renderer r;
  return r;
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

UiBatch& Renderer::Ui() {
  EnsureGl();
  return gl_->ui;
}

int Renderer::AddOverlay(Overlay overlay, int order) {
  int token = nextToken_++;
  overlays_.push_back({token, order, std::move(overlay)});
  std::stable_sort(overlays_.begin(), overlays_.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return token;
}

void Renderer::RemoveOverlay(int token) {
  overlays_.erase(std::remove_if(overlays_.begin(), overlays_.end(), [token](auto& o) { return o.token == token; }),
                  overlays_.end());
}

bool Renderer::EnsureGl() {
  if (gl_ && GlContext::IsLive(gl_->generation)) return true;
  // A new context (tests make several): everything GL is made again.
  gl_ = std::make_unique<Gl>();
  gl_->generation = GlContext::Generation();
  lastSignature_.reset();
  return true;
}

bool Renderer::HoldsFirstCamera() const {
  if (!holdStillWorld || scene_.cameras.empty()) return false;
  // A later camera that keeps the depth would need the first one's, which the picture does not hold.
  return std::none_of(scene_.cameras.begin() + 1, scene_.cameras.end(),
                      [](const Camera* c) { return c->clearFlags == CameraClearFlags::Nothing; });
}

uint64_t Renderer::Signature(const Camera& camera) const {
  // What the picture also depends on beyond the scene: how it is drawn.
  uint64_t h = scene_.Signature(camera);
  for (uint64_t v : {static_cast<uint64_t>(QualitySettings::GetQualityLevel()), static_cast<uint64_t>(staticBatching),
                     static_cast<uint64_t>(std::lround(shadowDistance * 1e4))})
    h = (h ^ v) * 1099511628211ull;
  return h;
}

void Renderer::RenderFrame(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  stats_ = {};
  if (!EnsureGl()) return;
  GLint outFbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outFbo);
  scene_.Collect();
  // The interface is queued before anything is drawn, so what it changed on the screen is known first.
  UiBatch& ui = gl_->ui;
  ui.BeginRecorded(width, height);
  // Copied: an overlay may add or remove overlays.
  auto list = overlays_;
  for (auto& o : list) o.fn(ui, width, height);
  ui.EndRecorded();
  // Kept up every frame, drawn or not, so a renderer at rest rejoins its batch on time.
  const std::vector<const RenderItem*> individual = UpdateBatches();

  // The first camera's picture is taken once the world has looked the same for two frames, so a world in
  // motion pays only for the signature, not for a copy each frame.
  WorldHold hold;
  hold.holding = HoldsFirstCamera();
  if (hold.holding) {
    hold.signature = Signature(*scene_.cameras[0]);
    hold.still = lastSignature_ == hold.signature;
    lastSignature_ = hold.signature;
    hold.showHeld = gl_->held.Holds(width, height) && hold.signature == heldSignature_;
  } else {
    lastSignature_.reset();
    if (!holdStillWorld) {
      gl_->held.Release();
      gl_->screen.Release();
    }
  }
  // Over a held world the whole last frame is kept too, and drawn again only where the interface or a
  // later camera changed it.
  std::vector<LaterView> later;
  if (hold.holding) later = LaterViews(width, height);
  const bool keepScreen = hold.showHeld && screenKept_ && gl_->screen.Holds(width, height);
  ScreenArea area = ScreenArea::Whole(width, height);
  if (keepScreen) {
    area = ui.ChangedSinceLastFrame();
    area.Add(LaterChanges(later, width, height));
  }
  lastLater_ = std::move(later);
  if (keepScreen) {
    gl_->screen.Show(static_cast<GLuint>(outFbo));
    glEnable(GL_SCISSOR_TEST);
  }
  // Each box is drawn whole from the held world up, so boxes that overlap come out the same.
  for (const ScreenBox& box : area.Boxes()) {
    if (keepScreen) glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    DrawWorld(width, height, outFbo, hold, individual, keepScreen);
    ui.DrawRecorded();
  }
  if (keepScreen) glDisable(GL_SCISSOR_TEST);
  // Whole: a copy of the whole screen is a plain memory copy, a part of it a drawn one.
  if (hold.showHeld && !area.Empty()) gl_->screen.Take(static_cast<GLuint>(outFbo), width, height);
  stats_.uiDrawCalls = ui.DrawCallsThisFrame();
  stats_.drawCalls += stats_.uiDrawCalls;
  screenKept_ = hold.showHeld;
  stats_.redrawnPixels = area.Area();
  Shader::ReleaseCompiler();
  glBindVertexArray(0);
  glUseProgram(0);
}

std::vector<Renderer::LaterView> Renderer::LaterViews(int width, int height) const {
  std::vector<LaterView> views;
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  const ScreenBox whole = ScreenBox::Whole(width, height);
  for (size_t i = 1; i < scene_.cameras.size(); ++i) {
    const Camera& c = *scene_.cameras[i];
    LaterView v{Signature(c), {}};
    glm::mat4 viewProj = c.ProjectionMatrix(aspect) * c.ViewMatrix();
    // A camera that clears the colour covers the whole screen.
    bool covers = c.clearFlags != CameraClearFlags::Depth;
    for (const FrameScene::ShownItem& it : scene_.ShownItems(c)) {
      ScreenBox box = whole;
      // Grown for the edge smoothing, whose taps reach past a changed pixel.
      if (!covers && it.bounded)
        box = ProjectedBox(it.bounds, viewProj, width, height).Grown(4).ClampedTo(width, height);
      v.items.push_back({it.who, it.look, box});
    }
    views.push_back(std::move(v));
  }
  return views;
}

ScreenArea Renderer::LaterChanges(const std::vector<LaterView>& now, int width, int height) const {
  const ScreenArea whole = ScreenArea::Whole(width, height);
  if (now.size() != lastLater_.size()) return whole;
  ScreenArea changed;
  for (size_t i = 0; i < now.size(); ++i) {
    const LaterView &a = now[i], &b = lastLater_[i];
    if (a.signature == b.signature) continue;
    // What changed, came or went covers its boxes of both frames; the camera draws everything again
    // inside them.
    ScreenArea mine;
    std::unordered_map<const void*, const LaterView::Item*> before;
    for (const auto& it : b.items) before[it.who] = &it;
    for (const auto& it : a.items) {
      auto found = before.find(it.who);
      if (found == before.end()) {
        mine.Add(it.box);
        continue;
      }
      if (found->second->look != it.look) {
        mine.Add(it.box);
        mine.Add(found->second->box);
      }
      before.erase(found);
    }
    for (const auto& [who, it] : before) mine.Add(it->box);
    // Changed, yet none of its things did: what changed is outside them (its view, say).
    changed.Add(mine.Empty() ? whole : mine);
  }
  return changed;
}

std::vector<const RenderItem*> Renderer::UpdateBatches() {
  std::vector<const RenderItem*> individual;
  if (staticBatching) {
    gl_->batcher.Update(scene_.opaque, individual);
  } else {
    gl_->batcher.Clear();
    for (const auto& it : scene_.opaque) individual.push_back(&it);
  }
  stats_.batches = static_cast<int>(gl_->batcher.Batches().size());
  stats_.batchedRenderers = gl_->batcher.BatchedCount();
  stats_.batchRebuilds = gl_->batcher.RebuildCount();
  return individual;
}

void Renderer::DrawWorld(int width, int height, int outFbo, const WorldHold& hold,
                         const std::vector<const RenderItem*>& individual, bool scissored) {
  const bool holding = hold.holding, still = hold.still, showHeld = hold.showHeld;
  const uint64_t signature = hold.signature;
  glFrontFace(GL_CW);  // left-handed world: front faces wind clockwise
  // Shown again, the picture's shadow map is still right too: none of its casters has moved since.
  if (!showHeld) {
    shadowsThisFrame_ = QualitySettings::ShadowsEnabled() && scene_.light && scene_.light->shadows &&
                        scene_.light->shadowStrength > 0.0f && !scene_.cameras.empty();
    if (shadowsThisFrame_) ShadowPass(individual);
  }

  bool smooth = QualitySettings::SmoothEdges();
  if (smooth) {
    gl_->picture.Bind(width, height);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outFbo));
    glViewport(0, 0, width, height);
  }
  if (scene_.cameras.empty()) {
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
  }
  GLuint target = smooth ? gl_->picture.Framebuffer() : static_cast<GLuint>(outFbo);
  size_t first = 0;
  if (holding) {
    first = 1;
    if (showHeld) {
      // Inside a box of a kept screen it is drawn: a copy cut by the scissor would wait for the rasteriser.
      if (!scissored || !gl_->held.Draw(target)) gl_->held.Show(target);
      gl_->bound = nullptr;
    } else {
      DrawCamera(*scene_.cameras[0], width, height, individual);
      stats_.cameras++;
      if (still) {
        gl_->held.Take(target, width, height);
        heldSignature_ = signature;
      }
    }
  }
  for (size_t i = first; i < scene_.cameras.size(); ++i) {
    DrawCamera(*scene_.cameras[i], width, height, individual);
    stats_.cameras++;
  }

  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outFbo));
  glViewport(0, 0, width, height);
  if (smooth) {
    if (gl_->edges.Draw(gl_->picture.ColorTexture(), width, height))
      stats_.drawCalls++;
    else
      gl_->picture.CopyTo(static_cast<GLuint>(outFbo));
    gl_->bound = nullptr;
  }
}

void Renderer::ShadowPass(const std::vector<const RenderItem*>& individual) {
  Light& light = *scene_.light;
  Bounds b = scene_.ShadowBounds();
  // Keep the map's texels for what is near the first camera when the scene is huge.
  glm::vec3 camPos = scene_.cameras.front()->GetNode()->GetPosition();
  b.min = glm::max(b.min, camPos - glm::vec3(shadowDistance));
  b.max = glm::min(b.max, camPos + glm::vec3(shadowDistance));
  if (glm::any(glm::lessThan(b.max, b.min))) {
    shadowsThisFrame_ = false;
    return;
  }
  Shader* shadowShader = gl_->shadow.Get();
  if (!shadowShader) {
    shadowsThisFrame_ = false;
    return;
  }
  ShadowMap& sm = gl_->shadowMap;
  sm.Prepare(QualitySettings::ShadowMapSize());
  sm.Fit(light.Direction(), b);
  Shader& s = *shadowShader;
  s.Use();
  s.Set("uLightViewProj", sm.ViewProjection());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // Both faces cast, so open shapes (planes, thin panels) still throw a shadow.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  if (sm.BeginStillPass(gl_->batcher.Version())) {
    s.Set("uModel", glm::mat4(1.0f));
    for (const auto& batch : gl_->batcher.Batches()) {
      if (!batch->castShadows) continue;
      batch->gpu->Draw();
      stats_.shadowDrawCalls++;
      stats_.triangles += batch->triangles;
    }
  }
  auto cast = [&](const RenderItem& it) {
    if (!it.castShadows) return;
    s.Set("uModel", it.world);
    GpuMesh& g = it.mesh->Gpu();
    g.Draw();
    stats_.shadowDrawCalls++;
    stats_.triangles += g.IndexCount() / 3;
  };
  // Faded furniture is drawn with the see-through things but still throws its shadow.
  bool moving = std::any_of(individual.begin(), individual.end(), [](const RenderItem* it) { return it->castShadows; }) ||
                std::any_of(scene_.transparent.begin(), scene_.transparent.end(),
                            [](const RenderItem& it) { return it.castShadows && it.material->solidShadow; });
  if (moving) {
    sm.BeginMovingPass();
    for (const RenderItem* it : individual) cast(*it);
    for (const RenderItem& it : scene_.transparent)
      if (it.material->solidShadow) cast(it);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  stats_.drawCalls += stats_.shadowDrawCalls;
}

void Renderer::SetLitFrameUniforms(const glm::mat4& viewProj, const glm::vec3& cameraPos) {
  LitFrameUniforms& f = gl_->litFrame;
  f.viewProj = viewProj;
  f.cameraPos = cameraPos;
  Light* light = scene_.light;
  glm::vec3 dir = light ? light->Direction() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
  f.lightColor = light ? glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity : glm::vec3(0.9f);
  Color sky = light ? light->ambientColor : Color(0.45f, 0.45f, 0.5f);
  Color ground = light ? light->ambientGroundColor : Color(0.3f, 0.28f, 0.25f);
  f.lightDir = glm::normalize(dir);
  f.ambientSky = glm::vec3(sky.r, sky.g, sky.b);
  f.ambientGround = glm::vec3(ground.r, ground.g, ground.b);
  f.shading = !QualitySettings::PixelLighting() ? 0 : !shadowsThisFrame_ ? 1 : QualitySettings::ShadowFilterSize() >= 2 ? 3 : 2;
  if (shadowsThisFrame_) {
    gl_->shadowMap.Bind(kShadowUnit);
    // From clip space (-1..1) to the map's texture and depth range (0..1), once here instead of per pixel.
    const glm::mat4 toMap = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    f.lightViewProj = toMap * gl_->shadowMap.ViewProjection();
    f.shadowTexel = glm::vec2(1.0f / gl_->shadowMap.Size());
    f.shadowStrength = light->shadowStrength;
  } else {
    f.lightViewProj = glm::mat4(1.0f);
    f.shadowStrength = 0.0f;
  }
  gl_->litFrameStamp++;
  gl_->bound = nullptr;
}

Shader* Renderer::UseLit(const Material& look) {
  int variant = ShaderSources::LitVariant(look.unlit ? 0 : gl_->litFrame.shading, static_cast<int>(look.pattern),
                                          look.unlit);
  if (variant < 0 || variant >= kLitVariants) return nullptr;
  Shader* lit = gl_->lit[variant].Get();
  if (!lit) return nullptr;
  Shader& s = *lit;
  if (gl_->bound != &s) {
    s.Use();
    gl_->bound = &s;
  }
  if (gl_->litStamp[variant] != gl_->litFrameStamp) {
    gl_->litStamp[variant] = gl_->litFrameStamp;
    const LitFrameUniforms& f = gl_->litFrame;
    s.Set("uViewProj", f.viewProj);
    s.Set("uCameraPos", f.cameraPos);
    s.Set("uLightDir", f.lightDir);
    s.Set("uLightColor", f.lightColor);
    s.Set("uAmbientSky", f.ambientSky);
    s.Set("uAmbientGround", f.ambientGround);
    s.Set("uShadowMap", kShadowUnit);
    s.Set("uLightViewProj", f.lightViewProj);
    s.Set("uShadowTexel", f.shadowTexel);
    s.Set("uShadowStrength", f.shadowStrength);
  }
  return &s;
}

void Renderer::DrawItem(const RenderItem& item) {
  Shader* lit = UseLit(*item.material);
  if (!lit) return;
  Shader& s = *lit;
  s.Set("uModel", item.world);
  s.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.world))));
  s.Set("uColor", item.material->color.ToVec4());
  s.Set("uReceiveShadows", item.receiveShadows ? 1 : 0);
  SetLook(s, *item.material);
  GpuMesh& g = item.mesh->Gpu();
  g.Draw();
  stats_.drawCalls++;
  stats_.triangles += g.IndexCount() / 3;
}

void Renderer::DrawCamera(Camera& camera, int width, int height, const std::vector<const RenderItem*>& individual) {
  float aspect = static_cast<float>(width) / static_cast<float>(height);
  glm::mat4 view = camera.ViewMatrix();
  glm::mat4 proj = camera.ProjectionMatrix(aspect);
  glm::mat4 viewProj = proj * view;
  Node* node = camera.GetNode();
  glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), node->GetPosition()) * glm::mat4_cast(node->GetRotation());
  uint32_t mask = camera.cullingMask;

  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  const Color& bg = camera.backgroundColor;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      glClear(kDepthClear);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(bg.r, bg.g, bg.b, bg.a);
      glClear(GL_COLOR_BUFFER_BIT | kDepthClear);
      break;
    case CameraClearFlags::Depth:
      glClear(kDepthClear);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  SetLitFrameUniforms(viewProj, node->GetPosition());
  DrawOpaque(viewProj, mask, individual);
  if (camera.clearFlags == CameraClearFlags::Skybox) {
    gl_->sky.Draw(viewProj, bg);
    stats_.drawCalls++;
    gl_->bound = nullptr;
  }
  DrawDecals(viewProj, mask);
  DrawTransparent(viewProj, cameraToWorld, mask);
}

void Renderer::DrawOpaque(const glm::mat4& viewProj, uint32_t mask, const std::vector<const RenderItem*>& individual) {
  Frustum frustum(viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const auto& batch : gl_->batcher.Batches()) {
    if (!InMask(mask, batch->layer) || !frustum.Intersects(batch->bounds)) continue;
    Shader* lit = UseLit(batch->look);
    if (!lit) continue;
    Shader& s = *lit;
    s.Set("uModel", glm::mat4(1.0f));
    s.Set("uNormalMatrix", glm::mat3(1.0f));
    s.Set("uColor", glm::vec4(1.0f));
    s.Set("uReceiveShadows", batch->receiveShadows ? 1 : 0);
    SetLook(s, batch->look);
    batch->gpu->Draw();
    stats_.drawCalls++;
    stats_.triangles += batch->triangles;
  }
  for (const RenderItem* it : individual) {
    if (!InMask(mask, it->layer) || !frustum.Intersects(it->bounds)) continue;
    DrawItem(*it);
  }
}

void Renderer::DrawDecals(const glm::mat4& viewProj, uint32_t mask) {
  int triangles = gl_->decals.Draw(scene_, viewProj, mask);
  if (triangles == 0) return;
  stats_.drawCalls++;
  stats_.triangles += triangles;
}

void Renderer::DrawTransparent(const glm::mat4& viewProj, const glm::mat4& cameraToWorld, uint32_t mask) {
  Frustum frustum(viewProj);
  glm::vec3 camPos(cameraToWorld[3]);
  struct Entry {
    float distance;
    int order;
    int kind;  // 0 mesh, 1 sprite, 2 line
    int index;
  };
  std::vector<Entry> entries;
  for (size_t i = 0; i < scene_.transparent.size(); ++i) {
    const RenderItem& it = scene_.transparent[i];
    if (!InMask(mask, it.layer) || !frustum.Intersects(it.bounds)) continue;
    entries.push_back({glm::length(it.bounds.Center() - camPos), 0, 0, static_cast<int>(i)});
  }
  for (size_t i = 0; i < scene_.sprites.size(); ++i) {
    SpriteRenderer* sp = scene_.sprites[i];
    if (!InMask(mask, sp->GetNode()->layer)) continue;
    entries.push_back({glm::length(sp->WorldCenter() - camPos), sp->sortingOrder, 1, static_cast<int>(i)});
  }
  for (size_t i = 0; i < scene_.lines.size(); ++i) {
    LineRenderer* l = scene_.lines[i];
    if (!InMask(mask, l->GetNode()->layer) || l->GetPositionCount() < 2) continue;
    auto pts = l->WorldPositions();
    glm::vec3 c(0.0f);
    for (auto& p : pts) c += p;
    entries.push_back({glm::length(c / static_cast<float>(pts.size()) - camPos), 0, 2, static_cast<int>(i)});
  }
  if (entries.empty()) return;
  // Far first; among equals the higher sorting order later.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.distance != b.distance) return a.distance > b.distance;
    return a.order < b.order;
  });

  // All quads go up in one buffer, in draw order; runs between meshes are one draw each.
  auto& quads = gl_->quadScratch;
  quads.clear();
  std::vector<std::pair<int, int>> runs;  // first quad, count, one per entry (count 0 for meshes)
  for (const Entry& e : entries) {
    int first = static_cast<int>(quads.size() / 4);
    if (e.kind == 1) scene_.sprites[e.index]->AppendQuad(cameraToWorld, quads);
    if (e.kind == 2) scene_.lines[e.index]->AppendQuads(camPos, quads);
    runs.push_back({first, static_cast<int>(quads.size() / 4) - first});
  }
  if (!quads.empty()) gl_->quadBuffer.Upload(quads.data(), quads.size() * sizeof(QuadVertex));

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int pendingFirst = -1, pendingCount = 0;
  auto flushQuads = [&]() {
    if (pendingCount <= 0) return;
    Shader* quadShader = gl_->quads.Get();
    if (!quadShader) {
      pendingFirst = -1;
      pendingCount = 0;
      return;
    }
    Shader& q = *quadShader;
    q.Use();
    q.Set("uViewProj", viewProj);
    glDisable(GL_CULL_FACE);
    gl_->quadBuffer.DrawQuads(pendingFirst, pendingCount);
    stats_.drawCalls++;
    stats_.triangles += pendingCount * 2;
    pendingFirst = -1;
    pendingCount = 0;
    gl_->bound = nullptr;
  };
  bool litBound = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    if (e.kind == 0) {
      flushQuads();
      if (!litBound) {
        SetLitFrameUniforms(viewProj, camPos);
        litBound = true;
      }
      glEnable(GL_CULL_FACE);
      DrawItem(scene_.transparent[e.index]);
    } else {
      litBound = false;
      if (runs[i].second == 0) continue;
      if (pendingFirst < 0) pendingFirst = runs[i].first;
      pendingCount = runs[i].first + runs[i].second - pendingFirst;
    }
  }
  flushQuads();
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace kr
