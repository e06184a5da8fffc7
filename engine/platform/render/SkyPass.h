// The Skybox clear: a vertical gradient around the camera, from a zenith and horizon derived from
// the camera's background colour.
#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Math.h"
#include "platform/render/LazyShader.h"
#include "platform/render/ScreenTriangle.h"

namespace kr {

class Shader;

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  // Call after the opaque objects, with the depth cleared before them.
  void Draw(const glm::mat4& viewProj, const Color& background);

 private:
  LazyShader shader_;
  ScreenTriangle triangle_;
};

}  // namespace kr
