/*
 * Streams vertices to GL and draws them as plain triangles or as indexed quads. The GL objects are
 * made by Ensure on first use and again when the context they came from is gone, so the object can
 * be constructed before any context exists. After such a loss the vertices must be uploaded again
 * before drawing.
 */
#include "platform/render/DynamicBuffer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/GlContext.h"

namespace kr {

DynamicBuffer::DynamicBuffer(std::vector<VertexAttribute> layout, size_t stride)
    : layout_(std::move(layout)), stride_(stride) {}

DynamicBuffer::~DynamicBuffer() {
  if (!vao_ || !GlContext::IsLive(generation_)) return;
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
}

void DynamicBuffer::Ensure() {
  if (vao_ && GlContext::IsLive(generation_)) return;
  generation_ = GlContext::Generation();
  // The new index buffer is empty, so the next DrawQuads has to fill it again.
  iboQuads_ = 0;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, which is why DrawQuads need not bind the index buffer
  // to draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  for (const auto& a : layout_) {
    glEnableVertexAttribArray(a.location);
    glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride_),
                          reinterpret_cast<void*>(a.offset));
  }
  glBindVertexArray(0);
}

void DynamicBuffer::Upload(const void* data, size_t bytes) {
  Ensure();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // A fresh store each time, so the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

void DynamicBuffer::DrawTriangles(int firstVertex, int vertexCount) {
  if (vertexCount <= 0) return;
  Ensure();
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, firstVertex, vertexCount);
  glBindVertexArray(0);
}

void DynamicBuffer::DrawQuads(int firstQuad, int quadCount) {
  if (quadCount <= 0) return;
  Ensure();
  glBindVertexArray(vao_);
  // Indices count from quad 0, so the pattern must reach the last quad drawn: first 2, count 3
  // needs 5 quads.
  size_t needed = static_cast<size_t>(firstQuad + quadCount);
  if (needed > iboQuads_) {
    // At least doubling keeps refills rare: going from 10 quads to 11 builds 20.
    iboQuads_ = std::max(needed, iboQuads_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(iboQuads_ * 6);
    for (uint32_t q = 0; q < iboQuads_; ++q) {
      uint32_t b = q * 4;
      // Quad 1 becomes 4, 5, 6 and 4, 6, 7.
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  }
  glDrawElements(GL_TRIANGLES, quadCount * 6, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(firstQuad) * 6 * 4));
  glBindVertexArray(0);
}

}  // namespace kr
