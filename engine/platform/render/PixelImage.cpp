/*
 * Moves pictures between GL, image files and a tightly packed array of four bytes per pixel. Rows
 * are stored top first, so ReadFramebuffer flips what GL returns, while Load and WritePng pass
 * rows through as they are.
 */
#include "platform/render/PixelImage.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <ostream>

// Debian's libstb holds the implementations already; only the declarations are needed here.
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace kr {

std::ostream& operator<<(std::ostream& out, const Rgba8& c) {
  // Without the casts the stream would print the bytes as characters.
  return out << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

PixelImage::PixelImage(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {}

PixelImage PixelImage::ReadFramebuffer(int x, int y, int width, int height) {
  PixelImage img(width, height);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels_.data());
  // GL's first row is the bottom one.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in; with an odd height, such as 5, two swaps are made and the
  // middle row stays put.
  for (int r = 0; r < height / 2; ++r) {
    uint8_t* a = img.pixels_.data() + r * row;
    uint8_t* b = img.pixels_.data() + (height - 1 - r) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return img;
}

PixelImage PixelImage::Load(const std::string& path, std::string* error) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four channels whatever the file has, so the decoded size matches the
  // image's own buffer.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    if (error) *error = path + ": cannot decode image (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") + ")";
    return {};
  }
  PixelImage img(w, h);
  std::memcpy(img.pixels_.data(), data, img.pixels_.size());
  stbi_image_free(data);
  return img;
}

Rgba8 PixelImage::At(int x, int y) const {
  // Coordinates outside read the nearest edge pixel, whereas Set ignores them. The image must not
  // be empty, as there is then no pixel to clamp to.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void PixelImage::Set(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = pixels_.data() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

bool PixelImage::WritePng(const std::string& path) const {
  if (Empty()) return false;
  // The last argument is the row stride in bytes.
  return stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) != 0;
}

}  // namespace kr
