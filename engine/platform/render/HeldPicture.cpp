#include "platform/render/HeldPicture.h"

#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "platform/render/GlContext.h"
#include "platform/render/ShaderSources.h"

namespace kr {

namespace {
// Whether a texture can hold the window's pixels as they are, channel order and all.
bool WindowIsBgra() {
  GLint format = 0;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return format == GL_BGRA_EXT && extensions && std::strstr(extensions, "GL_EXT_texture_format_BGRA8888");
}
}  // namespace

HeldPicture::HeldPicture() : shader_(ShaderSources::Picture()) {}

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
    // The copies to and from the window are plain memory copies when nothing has to be converted: the
    // texture takes the window's channel order, and the picture is kept upside down, as the software
    // rasteriser stores the window's rows the other way round from a texture's. Both copies flip, so
    // what is shown again is what was taken.
    flip_ = framebuffer == 0;
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    if (flip_ && WindowIsBgra()) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    } else {
      glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    }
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

bool HeldPicture::Draw(uint32_t framebuffer) {
  Shader* shader = shader_.Get();
  if (!shader) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width_, height_);
  shader->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  shader->Set("uPicture", 0);
  shader->Set("uFlipRows", flip_ ? height_ : 0);
  triangle_.DrawPass();
  return true;
}

void HeldPicture::Copy(uint32_t from, uint32_t to) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(0, 0, width_, height_, 0, flip_ ? height_ : 0, width_, flip_ ? 0 : height_, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
}

}  // namespace kr
