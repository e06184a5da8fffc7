// Rich-text tags: colour (hex and names), size, bold, nesting, and malformed tags kept as text.
#include <gtest/gtest.h>

#include "platform/render/RichText.h"

using namespace kr;

namespace {

// Checks how RichText turns tagged strings into styled characters, how it reads colour values and
// how it strips tags. Plain joins the parsed code points back into a string, so a test can first
// confirm which characters survived and then index into them for colour, size or weight. It
// narrows each code point to one char, so it suits ASCII only; the UTF-8 test compares code points
// directly.
std::string Plain(const std::vector<StyledChar>& chars) {
  std::string s;
  for (auto& c : chars) s += static_cast<char>(c.codePoint);
  return s;
}

TEST(RichText, ColourTagsNestAndClose) {
  const Color white(1, 1, 1, 1);
  // The inner tag hides the outer one only until it closes: c is green, d returns to the
  // half-transparent red of b, and e to the base white.
  auto chars = RichText::Parse("a<color=#FF000080>b<color=green>c</color>d</color>e", white, 20, false);
  ASSERT_EQ(Plain(chars), "abcde");
  EXPECT_EQ(chars[0].color, white);
  EXPECT_NEAR(chars[1].color.r, 1.0f, 1e-6f);
  EXPECT_NEAR(chars[1].color.a, 128 / 255.0f, 1e-6f);
  // The name green means half intensity, unlike the hex value 00FF00.
  EXPECT_NEAR(chars[2].color.g, 0.5f, 1e-6f);
  EXPECT_EQ(chars[3].color, chars[1].color);
  EXPECT_EQ(chars[4].color, white);
}

TEST(RichText, SizeAndBoldTags) {
  auto chars = RichText::Parse("x<size=40>y<b>z</b></size><size=50%>w</size>", Color(), 20, false);
  ASSERT_EQ(Plain(chars), "xyzw");
  EXPECT_EQ(chars[0].size, 20);
  EXPECT_EQ(chars[1].size, 40);
  EXPECT_TRUE(chars[2].bold);
  EXPECT_FALSE(chars[1].bold);
  // A percentage scales the base size passed to Parse: 50% of 20 is 10.
  EXPECT_EQ(chars[3].size, 10);
}

TEST(RichText, MalformedOrUnknownTagsStayAsText) {
  struct Row {
    const char* in;
    const char* shown;
  };
  for (Row r : {Row{"<color=#GG0000>x", "<color=#GG0000>x"}, Row{"<color=nocolour>x", "<color=nocolour>x"},
                Row{"<size=abc>x", "<size=abc>x"}, Row{"a < b", "a < b"}, Row{"<i>x</i>", "<i>x</i>"},
                Row{"unclosed <color=red", "unclosed <color=red"}, Row{"1 <3", "1 <3"}}) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(Plain(RichText::Parse(r.in, Color(), 20, false)), r.shown);
  }
  // With rich text off every tag is text.
  EXPECT_EQ(Plain(RichText::Parse("<b>x</b>", Color(), 20, false, false)), "<b>x</b>");
}

TEST(RichText, ColourValues) {
  struct Row {
    const char* in;
    Color out;
  };
  // Eight digits carry alpha last, so 80 hex gives 128 / 255; three digits are doubled, so 00F
  // reads as 0000FF; names ignore case.
  for (Row r : {Row{"#FF0000", Color(1, 0, 0, 1)}, Row{"#00ff0080", Color(0, 1, 0, 128 / 255.0f)},
                Row{"#00F", Color(0, 0, 1, 1)}, Row{"red", Color(1, 0, 0, 1)}, Row{"WHITE", Color(1, 1, 1, 1)},
                Row{"black", Color(0, 0, 0, 1)}}) {
    SCOPED_TRACE(r.in);
    auto c = RichText::ParseColor(r.in);
    ASSERT_TRUE(c.has_value());
    EXPECT_NEAR(c->r, r.out.r, 1e-6f);
    EXPECT_NEAR(c->g, r.out.g, 1e-6f);
    EXPECT_NEAR(c->b, r.out.b, 1e-6f);
    EXPECT_NEAR(c->a, r.out.a, 1e-6f);
  }
  for (const char* bad : {"#12345", "#", "", "reddish", "#GGGGGG"}) EXPECT_FALSE(RichText::ParseColor(bad)) << bad;
}

TEST(RichText, Utf8AndStripTags) {
  auto chars = RichText::Parse("é€😀", Color(), 20, false);
  // Nine bytes (2 + 3 + 4) must become three entries, one per code point.
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].codePoint, U'é');
  EXPECT_EQ(chars[1].codePoint, U'€');
  EXPECT_EQ(chars[2].codePoint, U'😀');
  // A broken sequence gives one replacement character and moves on.
  auto broken = RichText::Parse(std::string("a\xC3") + "b", Color(), 20, false);
  // C3 opens a two-byte sequence, but b cannot continue it, so b is kept as a character of its
  // own. The literal is split because the hex escape would otherwise take in the b as a digit.
  ASSERT_EQ(broken.size(), 3u);
  EXPECT_EQ(broken[1].codePoint, 0xFFFDu);
  EXPECT_EQ(broken[2].codePoint, U'b');
  EXPECT_EQ(RichText::StripTags("<color=red>Par</color> <size=10>é</size>"), "Par é");
}

}  // namespace
