// A 2D texture: pixels kept on the CPU and uploaded to GL when first bound (or after a change).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/PixelImage.h"

namespace kr {

enum class TextureFormat { Rgba8, R8 };

class Texture {
 public:
  Texture(int width, int height, TextureFormat format, std::vector<uint8_t> pixels, bool linear = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> FromImage(const PixelImage& image, bool linear = true);
  // Null and `error` set when the file cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path, std::string* error = nullptr);
  // A shared 1x1 white texture: untextured UI quads bind it.
  static const std::shared_ptr<Texture>& White();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  // Replaces the pixels (same size and format); uploaded at the next bind.
  void SetPixels(std::vector<uint8_t> pixels);
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  void Resize(int width, int height, std::vector<uint8_t> pixels);
  // Pixels to change in place; only rows [firstRow, endRow) are uploaded at the next bind, so a glyph added
  // to an atlas costs its own rows, not a copy of the whole image.
  std::vector<uint8_t>& EditRows(int firstRow, int endRow);

  // Uploads if needed and binds to the texture unit; needs a current context.
  void Bind(int unit = 0);
  // Changes with every change of the pixels; no two textures share one.
  uint64_t Version() const { return version_; }

 private:
  int width_, height_;
  TextureFormat format_;
  std::vector<uint8_t> pixels_;
  bool linear_;
  bool dirty_ = true;
  bool sizeChanged_ = true;
  int dirtyFirstRow_ = 0, dirtyEndRow_ = 0;  // rows to upload when only part changed
  uint32_t id_ = 0;
  uint64_t generation_ = 0;
  uint64_t version_;
  void Changed();
};

}  // namespace kr
