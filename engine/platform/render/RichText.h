// Parses rich-text tags (<color=#RRGGBB[AA]>, <color=name>, <size=N>, <b>) into styled code points.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace kr {

struct StyledChar {
  char32_t codePoint = 0;
  Color color;
  float size = 0.0f;
  bool bold = false;
};

class RichText {
 public:
  // UTF-8 in; a tag that is malformed or unknown stays as plain text, as a player typed it.
  static std::vector<StyledChar> Parse(std::string_view text, const Color& color, float size, bool bold,
                                       bool richText = true);
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, white, …).
  static std::optional<Color> ParseColor(std::string_view value);
  // Decodes one UTF-8 sequence at `i` and advances it; invalid bytes give U+FFFD.
  static char32_t DecodeUtf8(std::string_view text, size_t& i);
  // The text with every tag taken out (what a player reads).
  static std::string StripTags(std::string_view text);
};

}  // namespace kr
