// An RGBA8 picture in memory: read back from the framebuffer, written as PNG, probed by tests.
#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace kr {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};
// "(r, g, b, a)" as numbers, so test failures read well.
std::ostream& operator<<(std::ostream& out, const Rgba8& c);

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height);

  // Reads the bound read framebuffer (call before the swap); rows come out top first.
  static PixelImage ReadFramebuffer(int x, int y, int width, int height);
  // Decodes PNG/JPEG/TGA with stb_image into RGBA8; empty image and `error` set on failure.
  static PixelImage Load(const std::string& path, std::string* error = nullptr);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // (0,0) is the top-left pixel.
  Rgba8 At(int x, int y) const;
  void Set(int x, int y, Rgba8 c);
  const uint8_t* Data() const { return pixels_.data(); }
  uint8_t* Data() { return pixels_.data(); }

  bool WritePng(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace kr
