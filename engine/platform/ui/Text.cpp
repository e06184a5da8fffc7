/*
 * Measures a text's lines, height and width for layouts, and registers the class for reflection.
 * Style gathers the fields into the form the layout code takes. LineCount and PreferredHeight both
 * go through Measure, which lays the string out again only when one of its compared inputs has
 * changed. PreferredWidth keeps no result and measures on each call.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/render/Font.h"
#include "platform/ui/RectTransform.h"

namespace kr {

namespace {

// Without a font file (a stripped install) lines still take room, so fitted layouts stay usable.
constexpr float kFallbackLineHeightEm = 1.2f;

// An empty string is still one line, and a trailing newline opens another: "ab\n" gives 2.
int CountLines(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

TextStyle Text::Style() const {
  TextStyle st;
  st.size = fontSize;
  st.bold = bold;
  st.color = color;
  st.lineSpacing = lineSpacing;
  st.align = alignment;
  st.richText = richText;
  st.wrap = wrap;
  return st;
}

// Compares the inputs with those of the last layout and reuses its result on a match. A fresh
// Measured holds width -1, which a rect of zero or positive width never equals, so the first call
// does the work. The reference points at measured_, which a later call may overwrite.
const Text::Measured& Text::Measure() const {
  float width = RectTransform::FrameOf(GetNode()).local.width;
  Measured& m = measured_;
  bool same = m.width == width && m.text == text && m.fontSize == fontSize && m.lineSpacing == lineSpacing &&
              m.bold == bold && m.richText == richText && m.wrap == wrap;
  if (same) return m;
  m = Measured{text, fontSize, lineSpacing, width, bold, richText, wrap, 0, 0.0f};
  if (!Font::Default(bold)) {
    m.lineCount = CountLines(text);
    // Two lines at size 36 and spacing 1 give 2 * 36 * 1.2 = 86.4 units; wrapping is not counted
    // here.
    m.height = static_cast<float>(m.lineCount) * fontSize * kFallbackLineHeightEm * lineSpacing;
  } else {
    // Only the width is given; the height comes back in the result.
    TextLayoutResult r = TextLayout::Layout(text, Style(), PixelRect{0, 0, width, 0});
    m.lineCount = r.lineCount;
    m.height = r.height;
  }
  return m;
}

int Text::LineCount() const { return Measure().lineCount; }
float Text::PreferredHeight() const { return Measure().height; }

float Text::PreferredWidth() const {
  // With no font there is nothing to measure, so callers need a minimum of their own.
  if (!Font::Default(bold)) return 0.0f;
  return TextLayout::Measure(text, Style()).x;
}

}  // namespace kr

KR_REGISTER(Text) {
  using kr::Text;
  kr::RegisterEnum<kr::TextAlign>("TextAlign", {{"UpperLeft", 0},
                                                {"UpperCenter", 1},
                                                {"UpperRight", 2},
                                                {"MiddleLeft", 3},
                                                {"MiddleCenter", 4},
                                                {"MiddleRight", 5},
                                                {"LowerLeft", 6},
                                                {"LowerCenter", 7},
                                                {"LowerRight", 8}});
  kr::RegisterClass<Text>("Text")
      .Base<kr::Graphic>("Graphic")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("bold", &Text::bold)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Field("wrap", &Text::wrap)
      .Field("outline", &Text::outline)
      .Field("shadow", &Text::shadow)
      .Field("effectColor", &Text::effectColor)
      .Property<int>("lineCount", [](Text& t) { return t.LineCount(); }, nullptr)
      .Property<float>("preferredHeight", [](Text& t) { return t.PreferredHeight(); }, nullptr);
}
