/*
 * Places a styled string's characters along a pen, splitting them into lines at newlines and, when
 * wrapping, at spaces. Each line is then measured, and the whole block is aligned in the box
 * before visible glyphs become quads. Lines hold pointers into the parsed character array, so that
 * array must stay alive and unresized until the quads are built. Measuring takes the same path
 * with an empty box.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"
#include "platform/render/RichText.h"

namespace kr {

namespace {

// Positions count from the line's own start; alignment is added only when quads are made.
struct PlacedChar {
  const StyledChar* ch;
  Font* font;
  int pixelSize;
  float x;        // pen position in the line
  float advance;
};

struct Line {
  std::vector<PlacedChar> chars;
  float width = 0.0f;
  float ascent = 0.0f;
  float height = 0.0f;
};

// Rounds to the nearest whole size and never below 1, so 15.5 becomes 16 and 0.2 becomes 1.
int PixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

void FinishLine(Line& line, float defaultSize, Font* defaultFont, float lineSpacing) {
  // Trailing spaces do not count towards alignment.
  float w = 0.0f;
  for (auto& pc : line.chars)
    if (pc.ch->codePoint != U' ') w = std::max(w, pc.x + pc.advance);
  line.width = w;
  float asc = 0.0f, lh = 0.0f;
  // A blank line has no glyphs to measure, so the default font gives it a height and empty lines
  // still take up room.
  if (line.chars.empty()) {
    asc = defaultFont->Ascender(PixelSize(defaultSize));
    lh = defaultFont->LineHeight(PixelSize(defaultSize));
  }
  for (auto& pc : line.chars) {
    asc = std::max(asc, pc.font->Ascender(pc.pixelSize));
    lh = std::max(lh, pc.font->LineHeight(pc.pixelSize));
  }
  line.ascent = asc;
  line.height = lh * lineSpacing;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, const PixelRect& box, Font* regular,
                                    Font* bold) {
  TextLayoutResult result;
  if (!regular) regular = Font::Default(false);
  if (!bold) bold = Font::Default(true);
  if (!regular) return result;
  if (!bold) bold = regular;

  std::vector<StyledChar> chars = RichText::Parse(text, style.color, style.size, style.bold, style.richText);
  std::vector<Line> lines(1);
  float pen = 0.0f;
  int lastSpace = -1;  // index in the current line's chars of the last space, for wrapping
  char32_t prev = 0;
  Font* prevFont = nullptr;
  for (const StyledChar& c : chars) {
    if (c.codePoint == U'\n') {
      lines.emplace_back();
      pen = 0.0f;
      lastSpace = -1;
      prev = 0;
      continue;
    }
    if (c.codePoint == U'\r') continue;
    Font* font = c.bold ? bold : regular;
    int ps = PixelSize(c.size);
    const Glyph& g = font->GetGlyph(c.codePoint, ps);
    // Kerning pairs apply only within one font; a switch between regular and bold skips it.
    if (prev && prevFont == font) pen += font->Kerning(prev, c.codePoint, ps);
    Line* line = &lines.back();
    // A word with no space before it on its line cannot be moved and runs past the box. With a box
    // of 100, a space ending at 60 and the pen at 95, a glyph of advance 10 would reach 105, so
    // the word moves down and the pen becomes 35.
    if (style.wrap && box.width > 0 && c.codePoint != U' ' && pen + g.advance > box.width && lastSpace >= 0) {
      // Move the word after the last space onto a new line.
      Line next;
      float shift = line->chars[lastSpace].x + line->chars[lastSpace].advance;
      for (size_t k = lastSpace + 1; k < line->chars.size(); ++k) {
        PlacedChar pc = line->chars[k];
        pc.x -= shift;
        next.chars.push_back(pc);
      }
      line->chars.resize(lastSpace + 1);
      pen -= shift;
      lines.push_back(std::move(next));
      // Adding a line can reallocate the vector, so the pointer is taken again.
      line = &lines.back();
      lastSpace = -1;
    }
    if (c.codePoint == U' ') lastSpace = static_cast<int>(line->chars.size());
    line->chars.push_back({&c, font, ps, pen, g.advance});
    pen += g.advance;
    prev = c.codePoint;
    prevFont = font;
  }

  float total = 0.0f;
  for (auto& line : lines) {
    FinishLine(line, style.size, style.bold ? bold : regular, style.lineSpacing);
    total += line.height;
    result.width = std::max(result.width, line.width);
  }
  // The last line's spacing below it is not part of the text's height.
  if (!lines.empty() && style.lineSpacing > 0) {
    // Spacing is divided back out of the last line: two lines of natural height 20 at spacing 1.5
    // total 60, less 10, giving 50.
    float lastNatural = lines.back().height / style.lineSpacing;
    total += lastNatural - lines.back().height;
  }
  result.height = total;
  result.lineCount = static_cast<int>(lines.size());

  // The enum runs row by row, three to a row: MiddleRight is 5, giving row 1 and column 2.
  int row = static_cast<int>(style.align) / 3, col = static_cast<int>(style.align) % 3;
  float y = box.y;
  if (row == 1) y += (box.height - total) * 0.5f;
  if (row == 2) y += box.height - total;
  for (auto& line : lines) {
    float x = box.x;
    if (col == 1) x += (box.width - line.width) * 0.5f;
    if (col == 2) x += box.width - line.width;
    // Whole pixels keep glyph bitmaps sharp.
    float baseline = std::round(y + line.ascent);
    float originX = std::round(x);
    for (auto& pc : line.chars) {
      const Glyph& g = pc.font->GetGlyph(pc.ch->codePoint, pc.pixelSize);
      // Glyphs without a bitmap need no quad; their advance is already in the positions of those
      // after them.
      if (g.width == 0 || g.height == 0) continue;
      GlyphQuad q;
      q.font = pc.font;
      // The vertical bearing is measured up from the baseline while y grows downwards, hence the
      // subtraction.
      q.rect = {std::round(originX + pc.x) + g.bearingX, baseline - g.bearingY, static_cast<float>(g.width),
                static_cast<float>(g.height)};
      q.atlasX = g.x;
      q.atlasY = g.y;
      q.atlasW = g.width;
      q.atlasH = g.height;
      q.color = pc.ch->color;
      result.quads.push_back(q);
    }
    y += line.height;
  }
  return result;
}

// The zero box width switches wrapping off even if the style asks for it.
Vec2 TextLayout::Measure(std::string_view text, const TextStyle& style, Font* regular, Font* bold) {
  TextLayoutResult r = Layout(text, style, PixelRect{}, regular, bold);
  return {r.width, r.height};
}

}  // namespace kr
