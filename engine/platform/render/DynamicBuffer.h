// A vertex buffer refilled every frame (lines, sprites, decals), with a shared index pattern for quads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kr {

struct VertexAttribute {
  uint32_t location;
  int components;  // floats
  size_t offset;
};

class DynamicBuffer {
 public:
  DynamicBuffer(std::vector<VertexAttribute> layout, size_t stride);
  ~DynamicBuffer();
  DynamicBuffer(const DynamicBuffer&) = delete;
  DynamicBuffer& operator=(const DynamicBuffer&) = delete;

  void Upload(const void* data, size_t bytes);
  void DrawTriangles(int firstVertex, int vertexCount);
  // Four vertices per quad, drawn as two triangles each.
  void DrawQuads(int firstQuad, int quadCount);

 private:
  void Ensure();
  std::vector<VertexAttribute> layout_;
  size_t stride_;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint64_t generation_ = 0;
  size_t iboQuads_ = 0;
};

}  // namespace kr
