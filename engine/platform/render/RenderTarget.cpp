/*
 * Owns a framebuffer with its colour texture and depth-stencil buffer, made on the first Bind and
 * kept until the size or the GL context changes. Bind must come before drawing or CopyTo, and it
 * does not clear what the target holds.
 */
#include "platform/render/RenderTarget.h"

#include <GLES3/gl3.h>

#include "platform/render/GlContext.h"

namespace kr {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  // GL names belong to the context that made them; in a newer one the same numbers may name other
  // objects, so they are then only forgotten.
  if (fbo_ && GlContext::IsLive(generation_)) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
  }
  // A zero fbo_ marks the target as unmade, which Bind and CopyTo test.
  fbo_ = color_ = depth_ = 0;
}

void RenderTarget::Bind(int width, int height) {
  if (fbo_ && (!GlContext::IsLive(generation_) || width != width_ || height != height_)) Release();
  if (!fbo_) {
    generation_ = GlContext::Generation();
    width_ = width;
    height_ = height;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: the edge pass reads between texels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::CopyTo(uint32_t framebuffer) {
  if (!fbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Both rectangles have the same size, so nearest filtering copies texel for texel.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the destination bound for reading as well as drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

}  // namespace kr
