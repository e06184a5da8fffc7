// Antialiasing after the fact: copies a drawn picture to the bound framebuffer, blending across the edges
// it finds by their contrast in brightness. A fraction of the cost of 4x multisampling on the software
// rasteriser, for most of its look.
#pragma once
#include <cstdint>

#include "platform/render/LazyShader.h"
#include "platform/render/ScreenTriangle.h"

namespace kr {

class EdgeSmoothPass {
 public:
  EdgeSmoothPass();
  // Draws `texture` (width x height) over the whole viewport; false if the program failed to build.
  bool Draw(uint32_t texture, int width, int height);

 private:
  LazyShader shader_;
  ScreenTriangle triangle_;
};

}  // namespace kr
