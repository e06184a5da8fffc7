// Draws every decal a camera sees in one call: the receivers' triangles inside each box, with the
// crack pattern worked out in the fragment shader from the box coordinates.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/DynamicBuffer.h"
#include "platform/render/LazyShader.h"

namespace kr {

class Shader;
struct FrameScene;

class DecalPass {
 public:
  DecalPass();
  ~DecalPass();
  // Returns the triangles drawn; 0 means no draw call was made.
  int Draw(const FrameScene& scene, const glm::mat4& viewProj, uint32_t cullingMask);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec3 local;
    glm::vec4 color;
    float seed;
  };
  LazyShader shader_;
  DynamicBuffer buffer_;
  std::vector<Vertex> scratch_;
};

}  // namespace kr
