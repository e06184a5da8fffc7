/*
 * Queues UI quads as vertices on the CPU and draws each run that shares a texture, program and
 * shape flag in one call. Shapes, images and text are cut to the innermost clip rect first, and a
 * change of state flushes the run before it. A flush draws at once, or, while recording, notes a
 * range of the growing vertex array so the frame can be compared with the previous one and drawn
 * later, more than once if wanted. Begin resets the queue and clips, so it comes before any
 * drawing.
 */
#include "platform/render/UiBatch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/GlContext.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Texture.h"

namespace kr {

namespace {
constexpr int kShapeNone = 0, kShapeFill = 1, kShapeRing = 2;

PixelRect NoClip() { return {-1e9f, -1e9f, 2e9f, 2e9f}; }

// One pass of cutting a convex polygon by the half plane where sign * (p[axis] - edge) >= 0.
int ClipAgainst(const Vec2* in, int n, Vec2* out, int axis, float edge, float sign) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const Vec2& a = in[i];
    const Vec2& b = in[(i + 1) % n];
    float da = sign * (a[axis] - edge), db = sign * (b[axis] - edge);
    // A corner exactly on the edge counts as inside.
    if (da >= 0) out[m++] = a;
    // The signs differ here, so the divisor is never zero. Distances of 3 and -1 put the new
    // corner 0.75 of the way from a to b.
    if ((da >= 0) != (db >= 0)) out[m++] = a + (b - a) * (da / (da - db));
  }
  return m;
}
}  // namespace

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
  // The names died with their context, and the same numbers may now belong to other objects.
  if (!GlContext::IsLive(generation_)) return;
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void UiBatch::EnsureGl() {
  // Runs again after the context is replaced, building all GL objects anew.
  if (glReady_ && GlContext::IsLive(generation_)) return;
  generation_ = GlContext::Generation();
  const auto& src = ShaderSources::Ui();
  for (size_t i = 0; i < src.variants.size(); ++i) programs_[i] = LazyShader(src, src.variants[i]);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The new index buffer is empty, so the next upload has to fill it.
  iboQuads_ = 0;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array object remembers the index buffer binding, so it must be bound at this point.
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
  // Four floats starting at hw: the half width and height, then the radius and thickness, in the
  // order Push writes them.
  attr(4, 4, offsetof(Vertex, hw));
  attr(5, 1, offsetof(Vertex, shape));
  glBindVertexArray(0);
  glReady_ = true;
}

void UiBatch::Begin(int screenWidth, int screenHeight) {
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  recording_ = false;
  vertices_.clear();
  pendingFrom_ = 0;
  clips_.clear();
  // Quads always name a texture, so the first one after this sets the texture, program and shape
  // flag together.
  texture_ = nullptr;
  drawCallsThisFrame_ = 0;
}

void UiBatch::PushClipRect(const PixelRect& r) {
  PixelRect c = r;
  if (!clips_.empty()) {
    const PixelRect& o = clips_.back();
    float x0 = std::max(c.x, o.x), y0 = std::max(c.y, o.y);
    float x1 = std::min(c.x + c.width, o.x + o.width), y1 = std::min(c.y + c.height, o.y + o.height);
    // Rects that do not overlap give a zero size rather than a negative one, and quads under such
    // a clip are dropped. An outer span of 0 to 100 with an inner one of 80 to 150 leaves 80 to
    // 100.
    c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(c);
}

void UiBatch::PopClipRect() {
  assert(!clips_.empty());
  if (!clips_.empty()) clips_.pop_back();
}

void UiBatch::Switch(Texture* texture, Program program, bool shaped) {
  if (texture == texture_ && program == program_ && shaped == shaped_) return;
  // The flush reads the old texture, program and flag, so it must come before they are replaced.
  // Drawing order is kept, which blending depends on.
  if (vertices_.size() > pendingFrom_) Flush();
  texture_ = texture;
  program_ = program;
  shaped_ = shaped;
}

// Each corner carries its offset from the shape's centre and the shape's full half size, so cut
// quads and ring segments are still shaded as parts of the whole. For a box at x 10 and 40 wide, a
// corner at x 10 gets -20 with a half width of 20.
void UiBatch::Push(const Vec2& p, const Vec2& uv, const ShapeInfo& shape) {
  const PixelRect& b = shape.box;
  float hw = b.width * 0.5f, hh = b.height * 0.5f;
  const Color& c = shape.color;
  vertices_.push_back({p.x, p.y, uv.x, uv.y, c.r, c.g, c.b, c.a, p.x - (b.x + hw), p.y - (b.y + hh), hw, hh,
                       shape.radius, shape.thickness, static_cast<float>(shape.kind)});
}

void UiBatch::Quad(const PixelRect& rect, const PixelRect& uv, const ShapeInfo& shape, Program program,
                   Texture* texture) {
  // Also keeps the divisions by width and height below from dividing by zero.
  if (rect.width <= 0 || rect.height <= 0 || shape.color.a <= 0.0f) return;
  // Shapes get a pixel of margin so their antialiased edge is not cut by the quad.
  float pad = shape.kind != kShapeNone ? 1.0f : 0.0f;
  float x0 = rect.x - pad, y0 = rect.y - pad, x1 = rect.x + rect.width + pad, y1 = rect.y + rect.height + pad;
  // Texture units per pixel: with a uv width of 1 over 64 pixels, a cut 16 pixels in gives u 0.25.
  float du = uv.width / rect.width, dv = uv.height / rect.height;
  PixelRect clip = clips_.empty() ? NoClip() : clips_.back();
  float cx0 = std::max(x0, clip.x), cy0 = std::max(y0, clip.y);
  float cx1 = std::min(x1, clip.x + clip.width), cy1 = std::min(y1, clip.y + clip.height);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  // Texture coordinates are affine across the quad, so the cut corners keep theirs exactly.
  auto uvAt = [&](float x, float y) { return Vec2(uv.x + (x - rect.x) * du, uv.y + (y - rect.y) * dv); };
  // Comes after the rejections, so a quad that is clipped away does not break the current run.
  Switch(texture, program, shape.kind != kShapeNone);
  Push({cx0, cy0}, uvAt(cx0, cy0), shape);
  Push({cx1, cy0}, uvAt(cx1, cy0), shape);
  Push({cx1, cy1}, uvAt(cx1, cy1), shape);
  Push({cx0, cy1}, uvAt(cx0, cy1), shape);
}

void UiBatch::Polygon(const Vec2* corners, int count, const ShapeInfo& shape) {
  // A convex polygon of n corners cut by four edges has at most n + 4.
  Vec2 a[12], b[12];
  // Input beyond eight corners is dropped, which keeps the result within the 12 slots of each
  // array.
  int n = std::min(count, 8);
  std::copy(corners, corners + n, a);
  if (!clips_.empty()) {
    const PixelRect& c = clips_.back();
    // The cuts pass the polygon back and forth between the two arrays; four of them leave the
    // result in a, where the fan reads it.
    n = ClipAgainst(a, n, b, 0, c.x, 1.0f);
    n = ClipAgainst(b, n, a, 0, c.x + c.width, -1.0f);
    n = ClipAgainst(a, n, b, 1, c.y, 1.0f);
    n = ClipAgainst(b, n, a, 1, c.y + c.height, -1.0f);
  }
  if (n < 3) return;
  Switch(Texture::White().get(), Program::Plain, true);
  // A quad is drawn as the fan (0,1,2) (0,2,3), so the polygon's fan goes down two triangles a quad;
  // an odd last triangle repeats its corner.
  const Vec2 centre(0.5f);
  // Five corners give the quads 0,1,2,3 and 0,3,4,4, the last with an empty second triangle.
  for (int i = 1; i + 1 < n; i += 2) {
    Push(a[0], centre, shape);
    Push(a[i], centre, shape);
    Push(a[i + 1], centre, shape);
    Push(a[std::min(i + 2, n - 1)], centre, shape);
  }
}

void UiBatch::DrawRect(const PixelRect& rect, const Color& color) {
  // Plain shapes all name the white texture, so neighbouring ones with the same shape flag share a
  // run.
  Quad(rect, {0, 0, 1, 1}, {rect, color, kShapeNone, 0, 0}, Program::Plain, Texture::White().get());
}

void UiBatch::DrawRoundedRect(const PixelRect& rect, float radius, const Color& color) {
  Quad(rect, {0, 0, 1, 1}, {rect, color, kShapeFill, radius, 0}, Program::Plain, Texture::White().get());
}

void UiBatch::DrawRoundedRectOutline(const PixelRect& rect, float radius, float thickness, const Color& color) {
  Quad(rect, {0, 0, 1, 1}, {rect, color, kShapeRing, radius, thickness}, Program::Plain, Texture::White().get());
}

void UiBatch::DrawCircle(const Vec2& c, float radius, const Color& color) {
  // A corner radius of half the side turns the square into a circle.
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
  // All segments share the full ring's box, so the shader sees one continuous ring with no seams
  // at the joins.
  ShapeInfo shape{box, color, kShapeRing, radius, thickness};
  // A radius of 100 gives 25 segments; small rings keep 16 and large ones stop at 64.
  int segments = std::clamp(static_cast<int>(radius / 4.0f), 16, 64);
  float step = 6.2831853f / static_cast<float>(segments);
  // A straight outer edge dips towards the centre halfway along, so its corners are pushed out to
  // compensate: radius 40 with 16 segments puts them near 41.8 so the middle still reaches 41. The
  // inner edge dips the harmless way, into the hole.
  float outer = (radius + 1.0f) / std::cos(step * 0.5f), inner = std::max(0.0f, radius - thickness - 1.0f);
  for (int i = 0; i < segments; ++i) {
    float a0 = step * static_cast<float>(i), a1 = a0 + step;
    Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
    const Vec2 corners[4] = {c + d0 * inner, c + d0 * outer, c + d1 * outer, c + d1 * inner};
    Polygon(corners, 4, shape);
  }
}

void UiBatch::DrawImage(Texture& texture, const PixelRect& rect, const Color& tint, const PixelRect& uv,
                        float cornerRadius) {
  int kind = cornerRadius > 0.0f ? kShapeFill : kShapeNone;
  // The white texture tints to a plain colour, drawn without a lookup.
  Program program = &texture == Texture::White().get() ? Program::Plain : Program::Images;
  Quad(rect, uv, {rect, tint, kind, cornerRadius, 0}, program, &texture);
}

void UiBatch::DrawTextLayout(const TextLayoutResult& layout, const Vec2& offset, const Color* override) {
  for (const GlyphQuad& q : layout.quads) {
    Texture& atlas = q.font->Atlas();
    PixelRect r{q.rect.x + offset.x, q.rect.y + offset.y, q.rect.width, q.rect.height};
    Color c = q.color;
    // The colour is replaced but the alphas multiply, so the shadow or outline of faded text fades
    // with it.
    if (override) c = Color(override->r, override->g, override->b, override->a * q.color.a);
    // In atlas pixels: the shader divides by the atlas's size when drawn, which may have grown since.
    PixelRect uv{static_cast<float>(q.atlasX), static_cast<float>(q.atlasY), static_cast<float>(q.atlasW),
                 static_cast<float>(q.atlasH)};
    Quad(r, uv, {r, c, kShapeNone, 0, 0}, Program::Glyphs, &atlas);
  }
}

TextLayoutResult UiBatch::DrawText(std::string_view text, const PixelRect& box, const TextStyle& style,
                                   const TextEffect& effect) {
  TextLayoutResult layout = TextLayout::Layout(text, style, box);
  if (effect.kind == TextEffect::Kind::Shadow) {
    // Effects are queued before the text because later quads blend over earlier ones.
    DrawTextLayout(layout, effect.offset, &effect.color);
  } else if (effect.kind == TextEffect::Kind::Outline) {
    float t = effect.thickness;
    // The 0.7 keeps diagonal copies about as far out as the straight ones: a thickness of 2 gives
    // 1.4 each way, a distance of about 1.98.
    const Vec2 offsets[8] = {{-t, 0}, {t, 0}, {0, -t}, {0, t}, {-t * 0.7f, -t * 0.7f}, {t * 0.7f, -t * 0.7f},
                             {-t * 0.7f, t * 0.7f}, {t * 0.7f, t * 0.7f}};
    for (const Vec2& o : offsets) DrawTextLayout(layout, o, &effect.color);
  }
  DrawTextLayout(layout);
  return layout;
}

void UiBatch::Flush() {
  drawCallsLastFlush_ = 0;
  if (vertices_.size() <= pendingFrom_) return;
  int variant = ShaderSources::UiVariant(static_cast<int>(program_), shaped_);
  if (recording_) {
    // Only the texture's pointer is kept, so the texture must outlive the recorded draws.
    frame_.draws.push_back({variant, texture_, 0, pendingFrom_, vertices_.size() - pendingFrom_});
    pendingFrom_ = vertices_.size();
    return;
  }
  EnsureGl();
  Upload(vertices_);
  // The vertex buffer now holds these vertices, so a recorded frame must be uploaded again before
  // it is drawn.
  recordedUploaded_ = false;
  DrawQuads(variant, texture_, 0, vertices_.size());
  vertices_.clear();
  pendingFrom_ = 0;
}

void UiBatch::BeginRecorded(int screenWidth, int screenHeight) {
  Begin(screenWidth, screenHeight);
  recording_ = true;
  recordedUploaded_ = false;
  // The last frame becomes the one to compare with, without copying its vertices.
  std::swap(previous_, frame_);
  frame_.Clear();
  frame_.width = width_;
  frame_.height = height_;
}

void UiBatch::EndRecorded() {
  // Must run while still recording, or the last run would be drawn at once instead of kept.
  Flush();
  recording_ = false;
  // Taken now: a glyph added later in the frame changes an atlas an earlier draw reads.
  for (UiDraw& d : frame_.draws) d.textureVersion = d.texture ? d.texture->Version() : 0;
  // The draws index into this array, so it moves to the frame whole.
  std::swap(frame_.vertices, vertices_);
  vertices_.clear();
  pendingFrom_ = 0;
}

void UiBatch::DrawRecorded() {
  if (frame_.draws.empty()) return;
  EnsureGl();
  // Once a frame, however many boxes of the screen it is drawn into.
  if (!recordedUploaded_) Upload(frame_.vertices);
  recordedUploaded_ = true;
  for (const UiDraw& d : frame_.draws) DrawQuads(d.program, d.texture, d.first, d.count);
}

void UiBatch::Upload(const std::vector<Vertex>& vertices) {
  size_t quads = vertices.size() / 4;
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
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  glBindVertexArray(0);
}

void UiBatch::DrawQuads(int variant, Texture* texture, size_t first, size_t count) {
  Shader* shader = programs_[variant].Get();
  // Without a usable shader nothing is drawn or counted.
  if (!shader || count < 4) return;
  glBindVertexArray(vao_);
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader->Use();
  shader->Set("uScreen", glm::vec2(width_, height_));
  shader->Set("uTexture", 0);
  (texture ? texture : Texture::White().get())->Bind(0);
  // The shared indices name quad q's corners 4q..4q+3, so a run of quads starts at its first quad's indices.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count / 4 * 6), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(first / 4 * 6 * sizeof(uint32_t)));
  glBindVertexArray(0);
  // Depth writes are turned back on, since a later depth clear would otherwise do nothing.
  // Blending stays on, and depth testing and culling stay off, for whoever draws next.
  glDepthMask(GL_TRUE);
  drawCallsLastFlush_ = 1;
  drawCallsThisFrame_++;
}

}  // namespace kr
