#include "platform/render/UiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>

#include "platform/render/Font.h"
#include "platform/render/GlContext.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture.h"

namespace kr {

namespace {
// Mode = shape * 2 + texture kind; matches the UI fragment shader.
constexpr int kTexRgba = 0, kTexAlpha = 1;
constexpr int kShapeNone = 0, kShapeFill = 1, kShapeRing = 2;
int Mode(int shape, int tex) { return shape * 2 + tex; }
}  // namespace

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
  if (!GlContext::IsLive(generation_)) return;
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::EnsureGl() {
  if (shader_ && GlContext::IsLive(generation_)) return;
  if (shader_) {
    shader_.reset();
    vao_ = vbo_ = ibo_ = 0;
    iboQuads_ = 0;
  }
  generation_ = GlContext::Generation();
  std::string error;
  const auto& src = ShaderSources::Ui();
  shader_ = Shader::Create(ShaderSources::Compose(src.vertex, ""), ShaderSources::Compose(src.fragment, ""), &error);
  if (!shader_) {
    std::fprintf(stderr, "UiBatch: shader failed: %s\n", error.c_str());
    return;
  }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  const GLsizei stride = sizeof(Vertex);
  auto attr = [&](GLuint loc, int n, size_t offset) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attr(0, 2, offsetof(Vertex, x));
  attr(1, 2, offsetof(Vertex, u));
  attr(2, 4, offsetof(Vertex, r));
  attr(3, 2, offsetof(Vertex, lx));
  attr(4, 4, offsetof(Vertex, hw));
  attr(5, 4, offsetof(Vertex, cx0));
  attr(6, 1, offsetof(Vertex, mode));
  glBindVertexArray(0);
}

void UiBatch::Begin(int screenWidth, int screenHeight) {
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  vertices_.clear();
  clips_.clear();
  texture_ = nullptr;
  drawCallsThisFrame_ = 0;
}

void UiBatch::PushClipRect(const PixelRect& r) {
  PixelRect c = r;
  if (!clips_.empty()) {
    const PixelRect& o = clips_.back();
    float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
    float x1 = std::min(c.x + c.width, o.x + o.width), y1 = std::min(c.y + c.height, o.y + o.height);
    c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(c);
}

void UiBatch::PopClipRect() {
  assert(!clips_.empty());
  if (!clips_.empty()) clips_.pop_back();
}

void UiBatch::SwitchTexture(Texture* texture) {
  if (texture == texture_) return;
  if (!vertices_.empty()) Flush();
  texture_ = texture;
}

void UiBatch::Quad(const PixelRect& rect, const PixelRect& uv, const Color& color, int mode, float radius,
                   float thickness, Texture* texture) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0.0f) return;
  SwitchTexture(texture);
  PixelRect clip = clips_.empty() ? PixelRect{-1e9f, -1e9f, 2e9f, 2e9f} : clips_.back();
  // Shapes get a pixel of margin so their antialiased edge is not cut by the quad.
  float pad = mode >= Mode(kShapeFill, 0) ? 1.0f : 0.0f;
  float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  float x0 = rect.x - pad, y0 = rect.y - pad, x1 = rect.x + rect.width + pad, y1 = rect.y + rect.height + pad;
  float du = uv.width / rect.width * pad, dv = uv.height / rect.height * pad;
  float u0 = uv.x - du, v0 = uv.y - dv, u1 = uv.x + uv.width + du, v1 = uv.y + uv.height + dv;
  auto v = [&](float x, float y, float u, float vv) {
    vertices_.push_back({x, y, u, vv, color.r, color.g, color.b, color.a, x - (rect.x + hw), y - (rect.y + hh), hw, hh,
                         radius, thickness, clip.x, clip.y, clip.x + clip.width, clip.y + clip.height,
                         static_cast<float>(mode)});
  };
  v(x0, y0, u0, v0);
  v(x1, y0, u1, v0);
  v(x1, y1, u1, v1);
  v(x0, y1, u0, v1);
}

void UiBatch::Corners(const Vec2 (&corners)[4], const PixelRect& shape, const Color& color, int mode, float radius,
                      float thickness) {
  PixelRect clip = clips_.empty() ? PixelRect{-1e9f, -1e9f, 2e9f, 2e9f} : clips_.back();
  float hw = shape.width * 0.5f, hh = shape.height * 0.5f;
  for (const Vec2& p : corners)
    vertices_.push_back({p.x, p.y, 0.5f, 0.5f, color.r, color.g, color.b, color.a, p.x - (shape.x + hw),
                         p.y - (shape.y + hh), hw, hh, radius, thickness, clip.x, clip.y, clip.x + clip.width,
                         clip.y + clip.height, static_cast<float>(mode)});
}

void UiBatch::DrawRect(const PixelRect& rect, const Color& color) {
  Quad(rect, {0, 0, 1, 1}, color, Mode(kShapeNone, kTexRgba), 0, 0, Texture::White().get());
}

void UiBatch::DrawRoundedRect(const PixelRect& rect, float radius, const Color& color) {
  Quad(rect, {0, 0, 1, 1}, color, Mode(kShapeFill, kTexRgba), radius, 0, Texture::White().get());
}

void UiBatch::DrawRoundedRectOutline(const PixelRect& rect, float radius, float thickness, const Color& color) {
  Quad(rect, {0, 0, 1, 1}, color, Mode(kShapeRing, kTexRgba), radius, thickness, Texture::White().get());
}

void UiBatch::DrawCircle(const Vec2& c, float radius, const Color& color) {
  DrawRoundedRect({c.x - radius, c.y - radius, radius * 2, radius * 2}, radius, color);
}

void UiBatch::DrawRing(const Vec2& c, float radius, float thickness, const Color& color) {
  PixelRect box{c.x - radius, c.y - radius, radius * 2, radius * 2};
  // A thin ring drawn as one square would shade its whole middle only to discard it: a band of
  // segments covers the ring and a pixel either side, and the shape's edge is still drawn per pixel.
  if (radius < 24.0f || thickness > radius * 0.5f || color.a <= 0.0f) {
    DrawRoundedRectOutline(box, radius, thickness, color);
    return;
  }
  SwitchTexture(Texture::White().get());
  int segments = std::clamp(static_cast<int>(radius / 4.0f), 16, 64);
  float step = 6.2831853f / static_cast<float>(segments);
  float outer = (radius + 1.0f) / std::cos(step * 0.5f), inner = std::max(0.0f, radius - thickness - 1.0f);
  for (int i = 0; i < segments; ++i) {
    float a0 = step * static_cast<float>(i), a1 = a0 + step;
    Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    const Vec2 corners[4] = {c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner};
    Corners(corners, box, color, Mode(kShapeRing, kTexRgba), radius, thickness);
  }
}

void UiBatch::DrawImage(Texture& texture, const PixelRect& rect, const Color& tint, const PixelRect& uv,
                        float cornerRadius) {
  int shape = cornerRadius > 0.0f ? kShapeFill : kShapeNone;
  Quad(rect, uv, tint, Mode(shape, kTexRgba), cornerRadius, 0, &texture);
}

void UiBatch::DrawTextLayout(const TextLayoutResult& layout, const Vec2& offset, const Color* override) {
  for (const GlyphQuad& q : layout.quads) {
    Texture& atlas = q.font->Atlas();
    PixelRect r{q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height};
    Color c = q.color;
    if (override) c = Color(override->r, override->g, override->b, override->a * q.color.a);
    // In atlas pixels: the shader divides by the atlas's size when drawn, which may have grown since.
    PixelRect uv{static_cast<float>(q.atlasX), static_cast<float>(q.atlasY), static_cast<float>(q.atlasW),
                 static_cast<float>(q.atlasH)};
    Quad(r, uv, c, Mode(kShapeNone, kTexAlpha), 0, 0, &atlas);
  }
}

TextLayoutResult UiBatch::DrawText(std::string_view text, const PixelRect& box, const TextStyle& style,
                                   const TextEffect& effect) {
  TextLayoutResult layout = TextLayout::Layout(text, style, box);
  if (effect.kind == TextEffect::Kind::Shadow) {
    DrawTextLayout(layout, effect.offset, &effect.color);
  } else if (effect.kind == TextEffect::Kind::Outline) {
    float t = effect.thickness;
    const Vec2 offsets[8] = {{-t, 0}, {t, 0}, {0, -t}, {0, t}, {-t * 0.7f, -t * 0.7f}, {t * 0.7f, -t * 0.7f},
                             {-t * 0.7f, t * 0.7f}, {t * 0.7f, t * 0.7f}};
    for (const Vec2& o : offsets) DrawTextLayout(layout, o, &effect.color);
  }
  DrawTextLayout(layout);
  return layout;
}

void UiBatch::Flush() {
  drawCallsLastFlush_ = 0;
  if (vertices_.empty()) return;
  EnsureGl();
  if (!shader_) {
    vertices_.clear();
    return;
  }
  size_t quads = vertices_.size() / 4;
  glBindVertexArray(vao_);
  if (quads > iboQuads_) {
    // One shared index pattern for every quad.
    iboQuads_ = std::max(quads, iboQuads_ * 2);
    std::vector<uint32_t> idx;
    idx.reserve(iboQuads_ * 6);
    for (uint32_t q = 0; q < iboQuads_; ++q) {
      uint32_t b = q * 4;
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);

  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_->Use();
  shader_->Set("uScreen", glm::vec2(width_, height_));
  shader_->Set("uTexture", 0);
  (texture_ ? texture_ : Texture::White().get())->Bind(0);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  drawCallsLastFlush_ = 1;
  drawCallsThisFrame_++;
  vertices_.clear();
}

}  // namespace kr
