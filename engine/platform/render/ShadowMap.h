// The sun's shadow map: depth textures with hardware comparison, fitted around what the cameras see.
// Two layers: the still casters (the static batches) are drawn into a layer of their own only when they or
// the light's view change; a frame with moving casters copies that layer and adds them, so a resting hole
// does not draw its furniture into the map again every frame.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/render/MeshData.h"

namespace kr {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Makes the layers `size` texels square (kept if already so and the context is the same).
  void Prepare(int size);
  // An orthographic view along `lightDir` enclosing `bounds`, snapped to whole texels so edges do not crawl.
  void Fit(const glm::vec3& lightDir, const Bounds& bounds);
  const glm::mat4& ViewProjection() const { return viewProj_; }

  // True when the still layer must be drawn again for this view and this version of the still casters:
  // it is then bound and cleared for the caller. False: the layer from before is still right.
  bool BeginStillPass(uint64_t stillVersion);
  // Binds the live layer, starting from a copy of the still one, for the moving casters of this frame.
  void BeginMovingPass();
  // The layer the lit shaders sample this frame: the live one after a moving pass, else the still one.
  void Bind(int unit) const;
  int Size() const { return size_; }
  // Times the still layer was drawn: lets a check see that a still scene is not drawn into the map again.
  int StillRedraws() const { return stillRedraws_; }

 private:
  struct Layer {
    uint32_t fbo = 0, texture = 0;
  };
  void Release();
  void Create(Layer& layer);

  Layer still_, live_;
  bool liveThisFrame_ = false;
  bool stillValid_ = false;
  uint64_t stillVersion_ = 0;
  glm::mat4 stillViewProj_{0.0f};
  int stillRedraws_ = 0;
  uint64_t generation_ = 0;
  int size_ = 0;
  glm::mat4 viewProj_{1.0f};
};

}  // namespace kr
