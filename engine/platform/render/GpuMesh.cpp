/*
 * Keeps a mesh in GL buffers and draws ranges of its indices. Upload interleaves the separate
 * arrays of MeshData into one vertex buffer, reusing storage that is large enough, and Draw needs
 * only the vertex array. If the context has been replaced, Draw must wait for a new Upload.
 */
#include "platform/render/GpuMesh.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/render/GlContext.h"

namespace kr {

namespace {
// Twelve floats, 48 bytes. The order is free, but the attribute locations 0 to 3 set in Upload
// must match the shaders.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
};
}  // namespace

// A mesh that was never uploaded counts as live, since it holds no stale names.
bool GpuMesh::IsLive() const { return !vao_ || GlContext::IsLive(generation_); }

GpuMesh::~GpuMesh() {
  if (!GlContext::IsLive(generation_)) return;
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::Upload(const MeshData& data) {
  // The old names died with their context, so they are dropped, not deleted. Zeroed sizes make the
  // new buffers get storage through glBufferData below.
  if (vao_ && !GlContext::IsLive(generation_)) vao_ = vbo_ = ibo_ = 0, vboBytes_ = iboBytes_ = 0;
  if (!vao_) {
    generation_ = GlContext::Generation();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  } else {
    // This brings back the index buffer as well; the vertex buffer binding is not part of a vertex
    // array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  }
  // Positions set the vertex count. Shorter arrays are filled up with an upward normal, zero uv
  // and white.
  std::vector<Vertex> verts(data.positions.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    verts[i].position = data.positions[i];
    verts[i].normal = i < data.normals.size() ? data.normals[i] : glm::vec3(0, 1, 0);
    verts[i].uv = i < data.uvs.size() ? data.uvs[i] : glm::vec2(0.0f);
    verts[i].color = i < data.colors.size() ? data.colors[i] : glm::vec4(1.0f);
  }
  size_t vbytes = verts.size() * sizeof(Vertex);
  size_t ibytes = data.indices.size() * sizeof(uint32_t);
  // Re-uploads of the same size or smaller reuse the storage (the static batch is rebuilt now and then).
  if (vbytes > vboBytes_) {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), verts.data(), GL_STATIC_DRAW);
    vboBytes_ = vbytes;
  } else if (vbytes) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), verts.data());
  }
  if (ibytes > iboBytes_) {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), data.indices.data(), GL_STATIC_DRAW);
    iboBytes_ = ibytes;
  } else if (ibytes) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data.indices.data());
  }
  // May be less than the buffer holds; indices left from a larger upload lie past it.
  indexCount_ = static_cast<int>(data.indices.size());
  glBindVertexArray(0);
}

void GpuMesh::Draw(int first, int count) const {
  if (!vao_) return;
  // A negative count means the rest: with 36 indices, first 30 draws 6, starting at byte 120.
  if (count < 0) count = indexCount_ - first;
  if (count <= 0) return;
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(first) * 4));
}

}  // namespace kr
