// The sun's shadow map: a depth texture with hardware comparison, fitted around what the cameras see.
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

  // An orthographic view along `lightDir` enclosing `bounds`, snapped to whole texels so edges do not crawl.
  void Fit(const glm::vec3& lightDir, const Bounds& bounds);
  const glm::mat4& ViewProjection() const { return viewProj_; }

  // Binds the map's framebuffer at `size` and clears it; the caller draws the casters.
  void BeginPass(int size);
  void Bind(int unit) const;
  int Size() const { return size_; }

 private:
  void Release();
  uint32_t fbo_ = 0, texture_ = 0;
  uint64_t generation_ = 0;
  int size_ = 0;
  glm::mat4 viewProj_{1.0f};
};

}  // namespace kr
