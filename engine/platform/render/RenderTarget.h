// A multisampled offscreen colour and depth target, resolved into the output framebuffer at the end.
#pragma once
#include <cstdint>

namespace kr {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes (or remakes) the target at this size and sample count and binds it for drawing.
  void Bind(int width, int height, int samples);
  // Copies the resolved picture into `framebuffer` (0 is the window's).
  void ResolveTo(uint32_t framebuffer);

 private:
  void Release();
  uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
  // Single-sample step for outputs whose format differs from ours.
  uint32_t resolveFbo_ = 0, resolveColor_ = 0;
  uint64_t generation_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace kr
