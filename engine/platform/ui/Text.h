// A UI text: string, size, weight, spacing, alignment, rich-text tags, colour and an outline or shadow.
#pragma once
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace kr {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;  // canvas units
  bool bold = false;
  float lineSpacing = 1.0f;
  TextAlign alignment = TextAlign::UpperLeft;
  bool richText = true;
  bool wrap = true;  // break at spaces to fit the rect's width
  bool outline = false;
  bool shadow = false;
  Color effectColor{0, 0, 0, 0.75f};

  // Laid out as the renderer lays it out, in canvas units (wrapped to the rect's width when `wrap`).
  int LineCount() const;
  float PreferredHeight() const;
  float PreferredWidth() const;  // the widest line, unwrapped
  TextStyle Style() const;

 private:
  struct Measured {
    std::string text;
    float fontSize = 0, lineSpacing = 0, width = -1;
    bool bold = false, richText = false, wrap = false;
    int lineCount = 0;
    float height = 0;
  };
  // Fitters ask every frame; a long log should not be laid out again while nothing changed.
  const Measured& Measure() const;
  mutable Measured measured_;
};

}  // namespace kr
