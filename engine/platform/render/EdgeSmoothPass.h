// Antialiasing after the fact: copies a drawn picture to the bound framebuffer, blending across the edges
// it finds by their contrast in brightness. A tenth of the cost of 4x multisampling on the software
// rasteriser, for most of its look.
#pragma once
#include <cstdint>
#include <memory>

namespace kr {

class Shader;

class EdgeSmoothPass {
 public:
  EdgeSmoothPass();
  ~EdgeSmoothPass();
  // Draws `texture` (width x height) over the whole viewport; false if the program failed to build.
  bool Draw(uint32_t texture, int width, int height);

 private:
  std::unique_ptr<Shader> shader_;
  bool failed_ = false;  // a build that failed is not tried again every frame
  uint32_t vao_ = 0;
  uint64_t generation_ = 0;
};

}  // namespace kr
