// One triangle over the whole viewport, its corners made from gl_VertexID; for passes over the screen.
#pragma once
#include <cstdint>

namespace kr {

class ScreenTriangle {
 public:
  ScreenTriangle() = default;
  ~ScreenTriangle();
  ScreenTriangle(const ScreenTriangle&) = delete;
  ScreenTriangle& operator=(const ScreenTriangle&) = delete;
  // With the program already in use.
  void Draw();
  // The same as a pass that overwrites the colour: no depth, blending or culling.
  void DrawPass();

 private:
  uint32_t vao_ = 0;  // no attributes, but a vertex array must still be bound
  uint64_t generation_ = 0;
};

}  // namespace kr
