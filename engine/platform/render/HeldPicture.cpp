#include "platform/render/HeldPicture.h"

#include <GLES3/gl3.h>

#include "platform/render/GlContext.h"

namespace kr {

HeldPicture::~HeldPicture() { Release(); }

void HeldPicture::Release() {
  if (fbo_ && GlContext::IsLive(generation_)) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
  }
  fbo_ = color_ = 0;
  width_ = height_ = 0;
}

bool HeldPicture::Holds(int width, int height) const {
  return fbo_ && GlContext::IsLive(generation_) && width == width_ && height == height_;
}

void HeldPicture::Take(uint32_t framebuffer, int width, int height) {
  if (!Holds(width, height)) {
    Release();
    generation_ = GlContext::Generation();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  }
  Copy(framebuffer, fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void HeldPicture::Show(uint32_t framebuffer) const {
  Copy(fbo_, framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void HeldPicture::Copy(uint32_t from, uint32_t to) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace kr
