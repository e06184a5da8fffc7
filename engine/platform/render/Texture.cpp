/*
 * Keeps an image in CPU memory and mirrors it lazily into a GL texture. Edits only mark rows as
 * dirty and take a new version; the next bind creates the GL object if needed and uploads what
 * changed. The GL name belongs to one context generation, so once that context is gone a bind
 * makes a new texture from the kept pixels.
 */
#include "platform/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <atomic>

#include "platform/render/GlContext.h"

namespace kr {

Texture::Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels, bool linear)
    : width_(width), height_(height), format_(format), pixels_(std::move(pixels)), linear_(linear) {
  Changed();
}

void Texture::Changed() {
  // One counter serves all textures, so a version also tells textures apart. The first value
  // handed out is 1, which leaves 0 free to mean no texture.
  static std::atomic<uint64_t> versions{0};
  version_ = ++versions;
}

Texture::~Texture() {
  // A name from a dead context is not deleted, since the same number may belong to another texture
  // in the current one.
  if (id_ && GlContext::IsLive(generation_)) glDeleteTextures(1, &id_);
}

std::shared_ptr<Texture> Texture::FromImage(const PixelImage& image, bool linear) {
  std::vector<uint8_t> px(image.Data(), image.Data() + static_cast<size_t>(image.Width()) * image.Height() * 4);
  return std::make_shared<Texture>(image.Width(), image.Height(), TextureFormat::Rgba8, std::move(px), linear);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, std::string* error) {
  PixelImage img = PixelImage::Load(path, error);
  if (img.Empty()) return nullptr;
  return FromImage(img);
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>(1, 1, TextureFormat::Rgba8, std::vector<uint8_t>{255, 255, 255, 255}, false);
  return white;
}

// The vector must cover the whole image at the current size, because the upload reads every row
// from it.
void Texture::SetPixels(std::vector<uint8_t> pixels) {
  pixels_ = std::move(pixels);
  dirty_ = true;
  Changed();
  dirtyFirstRow_ = 0;
  dirtyEndRow_ = height_;
}

void Texture::Resize(int width, int height, std::vector<uint8_t> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  dirty_ = true;
  sizeChanged_ = true;
  Changed();
  dirtyFirstRow_ = 0;
  dirtyEndRow_ = height_;
}

std::vector<uint8_t>& Texture::EditRows(int firstRow, int endRow) {
  firstRow = std::clamp(firstRow, 0, height_);
  endRow = std::clamp(endRow, firstRow, height_);
  // Successive edits merge into one span: rows 10 to 20 and then 40 to 50 upload 10 to 50. The
  // caller writes through the returned reference before the next bind, which clears the span.
  if (!dirty_ || dirtyFirstRow_ >= dirtyEndRow_) {
    dirtyFirstRow_ = firstRow;
    dirtyEndRow_ = endRow;
  } else {
    dirtyFirstRow_ = std::min(dirtyFirstRow_, firstRow);
    dirtyEndRow_ = std::max(dirtyEndRow_, endRow);
  }
  dirty_ = true;
  Changed();
  return pixels_;
}

void Texture::Bind(int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (id_ && !GlContext::IsLive(generation_)) {
    id_ = 0;
    // Storage has to be allocated afresh, so a partial upload would not do.
    dirty_ = sizeChanged_ = true;
  }
  if (!id_) {
    generation_ = GlContext::Generation();
    dirty_ = sizeChanged_ = true;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    GLint filter = linear_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  } else {
    glBindTexture(GL_TEXTURE_2D, id_);
  }
  if (dirty_) {
    // Rows are packed without padding; GL's default alignment of 4 would misread an R8 image whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum internal = format_ == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    GLenum fmt = format_ == TextureFormat::R8 ? GL_RED : GL_RGBA;
    if (sizeChanged_) {
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width_, height_, 0, fmt, GL_UNSIGNED_BYTE,
                   pixels_.data());
    } else if (dirtyEndRow_ > dirtyFirstRow_) {
      size_t rowBytes = static_cast<size_t>(width_) * (format_ == TextureFormat::R8 ? 1 : 4);
      // For an R8 image 100 wide with dirty rows 3 to 5, this sends two rows starting at byte 300.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyFirstRow_, width_, dirtyEndRow_ - dirtyFirstRow_, fmt,
                      GL_UNSIGNED_BYTE, pixels_.data() + rowBytes * static_cast<size_t>(dirtyFirstRow_));
    }
    dirtyFirstRow_ = dirtyEndRow_ = 0;
    dirty_ = false;
    sizeChanged_ = false;
  }
}

}  // namespace kr
