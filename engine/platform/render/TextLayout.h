// Lays out a (rich) string into positioned glyph quads in pixels; measures it. GL-free.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kr {

class Font;

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
  float size = 32.0f;  // pixels
  bool bold = false;
  Color color{1, 1, 1, 1};
  float lineSpacing = 1.0f;  // times the font's line height
  TextAlign align = TextAlign::UpperLeft;
  bool richText = true;
  bool wrap = false;  // break lines at spaces to fit the box width
};

// Pixel rectangle, origin top-left, y down.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct GlyphQuad {
  Font* font = nullptr;
  PixelRect rect;       // where it goes on screen
  int atlasX = 0, atlasY = 0, atlasW = 0, atlasH = 0;
  Color color;
};

struct TextLayoutResult {
  std::vector<GlyphQuad> quads;
  float width = 0.0f;   // widest line
  float height = 0.0f;  // all lines
  int lineCount = 0;
};

class TextLayout {
 public:
  // Fonts default to Font::Default(regular/bold). The box gives alignment and the wrap width.
  static TextLayoutResult Layout(std::string_view text, const TextStyle& style, const PixelRect& box,
                                 Font* regular = nullptr, Font* bold = nullptr);
  // Width and height of the text without a box (no wrapping).
  static Vec2 Measure(std::string_view text, const TextStyle& style, Font* regular = nullptr, Font* bold = nullptr);
};

}  // namespace kr
