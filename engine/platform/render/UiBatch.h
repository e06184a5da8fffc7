// Batched 2D drawing for the UI in pixel coordinates (origin top-left, y down): quads, images,
// rounded rectangles, circles and rings (signed distance in the shader), text, all under a clip rect
// that cuts the vertices. Each flush draws with the program its quads need: plain colour, glyphs or
// images, each with or without a shape's edge, so no pixel pays for the work of the others.
#pragma once
#include <string_view>
#include <vector>

#include "platform/render/LazyShader.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiFrame.h"

namespace kr {

class Texture;

// Drawn under the text, so white text reads over any room.
struct TextEffect {
  enum class Kind { None, Shadow, Outline };
  Kind kind = Kind::None;
  Color color{0, 0, 0, 0.75f};
  Vec2 offset{2.0f, 2.0f};  // shadow offset in pixels (y down)
  float thickness = 2.0f;   // outline width in pixels
};

class UiBatch {
 public:
  UiBatch();
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a frame of UI drawing into the bound framebuffer of this size.
  void Begin(int screenWidth, int screenHeight);
  // Everything drawn after this is cut to the rect (intersected with the enclosing clip).
  void PushClipRect(const PixelRect& rect);
  void PopClipRect();

  void DrawRect(const PixelRect& rect, const Color& color);
  void DrawRoundedRect(const PixelRect& rect, float radius, const Color& color);
  void DrawRoundedRectOutline(const PixelRect& rect, float radius, float thickness, const Color& color);
  void DrawCircle(const Vec2& centre, float radius, const Color& color);
  void DrawRing(const Vec2& centre, float radius, float thickness, const Color& color);
  // `uv` picks a part of the texture (an atlas cell), in 0..1 with v down; the texture must live until Flush.
  void DrawImage(Texture& texture, const PixelRect& rect, const Color& tint = Color(1, 1, 1, 1),
                 const PixelRect& uv = PixelRect{0, 0, 1, 1}, float cornerRadius = 0.0f);
  // Lays out and draws; returns the layout (its size tells the caller how much room the text took).
  TextLayoutResult DrawText(std::string_view text, const PixelRect& box, const TextStyle& style,
                            const TextEffect& effect = {});
  void DrawTextLayout(const TextLayoutResult& layout, const Vec2& offset = Vec2(0.0f), const Color* override = nullptr);

  // Sends everything queued to GL. Begin..Flush may repeat in a frame.
  void Flush();
  int DrawCallsLastFlush() const { return drawCallsLastFlush_; }
  int DrawCallsThisFrame() const { return drawCallsThisFrame_; }

  // A frame kept rather than drawn as it is queued, so what changed since the frame before is known
  // before anything is drawn: BeginRecorded, the drawing calls, EndRecorded, then DrawRecorded.
  void BeginRecorded(int screenWidth, int screenHeight);
  void EndRecorded();
  // Where the recorded frame differs from the one recorded before it (window pixels, y up).
  ScreenArea ChangedSinceLastFrame() const { return frame_.ChangedSince(previous_); }
  // Draws the recorded frame into the bound framebuffer; GL's scissor, when on, cuts it.
  void DrawRecorded();

 private:
  using Vertex = UiVertex;
  // What a quad reads, as UI_TEXTURE in the shader; each with and without a shape's distance.
  enum class Program { Plain = 0, Glyphs = 1, Images = 2 };
  struct ShapeInfo {
    PixelRect box;  // the shape's own rect, which its distance is measured from
    Color color;
    int kind;       // 0 none, 1 filled, 2 ring
    float radius, thickness;
  };
  void Quad(const PixelRect& rect, const PixelRect& uv, const ShapeInfo& shape, Program program, Texture* texture);
  // A convex polygon in plain colour, shaded as part of `shape` (a ring's segment, say), cut to the clip.
  void Polygon(const Vec2* corners, int count, const ShapeInfo& shape);
  void Push(const Vec2& p, const Vec2& uv, const ShapeInfo& shape);
  // Flushes first when the queued quads need another texture or program.
  void Switch(Texture* texture, Program program, bool shaped);
  void EnsureGl();
  // Draws `count` vertices from `first` of the uploaded ones, as the program and texture say.
  void DrawQuads(int variant, Texture* texture, size_t first, size_t count);
  void Upload(const std::vector<Vertex>& vertices);

  LazyShader programs_[ShaderSources::kUiTextures * 2];
  bool glReady_ = false;
  Program program_ = Program::Plain;
  bool shaped_ = false;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint64_t generation_ = 0;
  size_t iboQuads_ = 0;
  std::vector<Vertex> vertices_;
  size_t pendingFrom_ = 0;  // the vertices not yet flushed
  bool recording_ = false;
  bool recordedUploaded_ = false;
  UiFrame frame_, previous_;
  Texture* texture_ = nullptr;
  std::vector<PixelRect> clips_;
  int width_ = 1, height_ = 1;
  int drawCallsLastFlush_ = 0;
  int drawCallsThisFrame_ = 0;
};

}  // namespace kr
