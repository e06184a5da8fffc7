// The Skybox clear: a vertical gradient around the camera, from a zenith and horizon derived from
// the camera's background colour.
#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Math.h"

namespace kr {

class Shader;

class SkyPass {
 public:
  SkyPass();
  ~SkyPass();
  bool Init();
  // Call after the opaque objects, with the depth cleared before them.
  void Draw(const glm::mat4& viewProj, const Color& background);

 private:
  std::unique_ptr<Shader> shader_;
  bool failed_ = false;  // a build that failed is not tried again every frame
  uint32_t vao_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace kr
