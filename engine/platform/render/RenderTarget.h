// An offscreen colour texture with a depth and stencil buffer, for passes that read the picture back.
#pragma once
#include <cstdint>

namespace kr {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes (or remakes) the target at this size and binds it for drawing.
  void Bind(int width, int height);
  uint32_t ColorTexture() const { return color_; }
  uint32_t Framebuffer() const { return fbo_; }
  // A plain copy of the colour into `framebuffer` (0 is the window's), for when no pass can read it.
  void CopyTo(uint32_t framebuffer);
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  void Release();
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  uint64_t generation_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace kr
