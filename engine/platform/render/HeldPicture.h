// A copy of the world as last drawn, shown again instead of drawing it while the world is still, so
// only what is drawn over it costs anything. Colour only.
#pragma once
#include <cstdint>

#include "platform/render/LazyShader.h"
#include "platform/render/ScreenTriangle.h"

namespace kr {

class HeldPicture {
 public:
  HeldPicture();
  ~HeldPicture();
  HeldPicture(const HeldPicture&) = delete;
  HeldPicture& operator=(const HeldPicture&) = delete;

  // Whether a copy of this size from the current context is held.
  bool Holds(int width, int height) const;
  // Copies what `framebuffer` holds now.
  void Take(uint32_t framebuffer, int width, int height);
  // Copies the held picture into `framebuffer`, and leaves it bound.
  void Show(uint32_t framebuffer) const;
  // The same drawn as a pass over the screen, so the scissor cuts it without a copy that waits for the
  // rasteriser; false if its program failed to build.
  bool Draw(uint32_t framebuffer);
  void Release();

 private:
  void Copy(uint32_t from, uint32_t to) const;
  uint32_t fbo_ = 0, color_ = 0;
  uint64_t generation_ = 0;
  int width_ = 0, height_ = 0;
  bool flip_ = false;  // kept upside down, for copies to and from the window
  LazyShader shader_;
  ScreenTriangle triangle_;
};

}  // namespace kr
