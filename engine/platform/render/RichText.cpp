/*
 * Turns marked-up UTF-8 text into a flat list of code points, each carrying its own colour, size
 * and weight. Parse walks the text once: at a '<' ReadTag splits the tag, and an accepted tag
 * pushes to or pops from one of three separate stacks, whose tops style the characters that
 * follow. Whatever is not an accepted tag goes through DecodeUtf8, one code point at a time.
 * StripTags runs the same parse and encodes the result back to UTF-8, so both agree on what counts
 * as a tag.
 */
#include "platform/render/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/core/FloatParse.h"

namespace kr {

namespace {

struct NamedColor {
  const char* name;
  Color color;
};

// Names here must be lower case, because ParseColor lowers its input before comparing.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},           {"white", {1, 1, 1, 1}},          {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},        {"blue", {0, 0, 1, 1}},           {"yellow", {1, 0.92f, 0.016f, 1}},
    {"cyan", {0, 1, 1, 1}},            {"aqua", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
    {"fuchsia", {1, 0, 1, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}},      {"purple", {0.5f, 0, 0.5f, 1}},   {"brown", {0.65f, 0.16f, 0.16f, 1}},
    {"lime", {0, 1, 0, 1}},            {"navy", {0, 0, 0.5f, 1}},        {"teal", {0, 0.5f, 0.5f, 1}},
    {"olive", {0.5f, 0.5f, 0, 1}},     {"maroon", {0.5f, 0, 0, 1}},      {"silver", {0.75f, 0.75f, 0.75f, 1}},
    {"darkblue", {0, 0, 0.63f, 1}},    {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A tag at text[i] == '<': its name, its value after '=', and the index after '>'.
struct Tag {
  std::string_view name;
  std::string_view value;
  bool closing = false;
  size_t end = 0;
};

// The tag runs to the next '>' whatever lies between: "<b <color=red>" gives the name "b <color",
// which Parse does not accept. The views point into `text`, so a Tag must not outlive it.
std::optional<Tag> ReadTag(std::string_view text, size_t i) {
  size_t close = text.find('>', i);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view body = text.substr(i + 1, close - i - 1);
  Tag t;
  t.end = close + 1;
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
  }
  size_t eq = body.find('=');
  // Without '=', eq is npos and substr takes the whole body as the name.
  t.name = body.substr(0, eq);
  if (eq != std::string_view::npos) {
    t.value = body.substr(eq + 1);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (t.value.size() >= 2 && (t.value.front() == '"' || t.value.front() == '\'') && t.value.back() == t.value.front())
      t.value = t.value.substr(1, t.value.size() - 2);
  }
  return t;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
  if (!v.empty() && v[0] == '#') {
    std::string_view hex = v.substr(1);
    // Checked before any digits are combined, so HexDigit's -1 can't get into the sums below. A
    // bare "#" passes here and is refused by its length.
    if (!std::all_of(hex.begin(), hex.end(), [](char c) { return HexDigit(c) >= 0; })) return std::nullopt;
    auto byte = [&](size_t at) { return (HexDigit(hex[at]) * 16 + HexDigit(hex[at + 1])) / 255.0f; };
    if (hex.size() == 3 || hex.size() == 4) {
      // Times 17 repeats the digit, 8 becoming 0x88, so "#f80" equals "#ff8800".
      auto nib = [&](size_t at) { return HexDigit(hex[at]) * 17 / 255.0f; };
      return Color(nib(0), nib(1), nib(2), hex.size() == 4 ? nib(3) : 1.0f);
    }
    if (hex.size() == 6) return Color(byte(0), byte(2), byte(4), 1.0f);
    if (hex.size() == 8) return Color(byte(0), byte(2), byte(4), byte(6));
    return std::nullopt;
  }
  std::string lower(v);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& n : kNamedColors)
    if (lower == n.name) return n.color;
  return std::nullopt;
}

char32_t RichText::DecodeUtf8(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits tell how many bytes follow; a stray continuation byte gives -1. The
  // caller must pass i below the size.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) {
    i++;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    // Steps over the lead byte alone, so a character standing where a continuation was due is
    // kept: 0xC3 then 'A' gives U+FFFD, then 'A'.
    if ((cc >> 6) != 2) {
      i++;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: 0xC3 0xA9 gives 3 * 64 + 41 = 233, U+00E9.
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += extra + 1;
  return cp;
}

std::vector<StyledChar> RichText::Parse(std::string_view text, const Color& color, float size, bool bold,
                                        bool richText) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  // The caller's style sits at the bottom of each stack and is not popped, so back() is valid even
  // after surplus closing tags.
  std::vector<Color> colors{color};
  std::vector<float> sizes{size};
  std::vector<bool> bolds{bold};
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      if (auto tag = ReadTag(text, i)) {
        bool handled = false;
        if (tag->name == "color") {
          if (tag->closing) {
            if (colors.size() > 1) colors.pop_back();
            handled = true;
          } else if (auto c = ParseColor(tag->value)) {
            colors.push_back(*c);
            handled = true;
          }
        } else if (tag->name == "size") {
          if (tag->closing) {
            if (sizes.size() > 1) sizes.pop_back();
            handled = true;
          } else {
            float v = 0.0f;
            std::string_view val = tag->value;
            if (!val.empty() && val.back() == '%') {
              auto [p, ec] = ParseFloat(val.data(), val.data() + val.size() - 1, v);
              // The number must fill the whole value and be above zero, or the tag stays as text.
              if (ec == std::errc() && p == val.data() + val.size() - 1 && v > 0) {
                // A percentage applies to the enclosing size: within 20, 150% gives 30, and 50%
                // inside that gives 15.
                sizes.push_back(sizes.back() * v / 100.0f);
                handled = true;
              }
            } else {
              auto [p, ec] = ParseFloat(val.data(), val.data() + val.size(), v);
              if (ec == std::errc() && p == val.data() + val.size() && v > 0) {
                sizes.push_back(v);
                handled = true;
              }
            }
          }
        } else if (tag->name == "b" && tag->value.empty()) {
          // Nested <b> tags each need their own closing tag, since each pushes an entry.
          if (tag->closing) {
            if (bolds.size() > 1) bolds.pop_back();
          } else {
            bolds.push_back(true);
          }
          handled = true;
        }
        // A refused tag falls through and gives just its '<' as a character; the rest is read on
        // the next rounds, so a good tag further along is still found.
        if (handled) {
          i = tag->end;
          continue;
        }
      }
    }
    char32_t cp = DecodeUtf8(text, i);
    out.push_back({cp, colors.back(), sizes.back(), bolds.back()});
  }
  return out;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const auto& c : Parse(text, Color(), 1.0f, false)) {
    char32_t cp = c.codePoint;
    // One to four bytes by the size of the code point. Bytes that failed to decode come out as
    // U+FFFD, EF BF BD.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

}  // namespace kr
