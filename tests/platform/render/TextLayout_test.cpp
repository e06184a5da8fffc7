// Text layout with the bundled fonts: measuring, line breaks, wrapping, alignment and rich-text runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"

using namespace kr;

namespace {

// Checks font loading and text layout by their numbers, without drawing a frame. The Font tests
// look at glyph metrics and at the atlas, whose size and generation tell growing apart from
// clearing. The TextLayout tests set up a TextStyle, often take a size from Measure, and compare
// it with the line count, size and glyph quads that Layout returns for a box. Since expected sizes
// come from ratios and measured text, few checks depend on exact font metrics.
TEST(Font, BundledFontsLoadAndBadFilesSayWhich) {
  EXPECT_TRUE(std::filesystem::exists(std::string(KR_ASSET_DIR) + "/fonts/DejaVuSans.ttf"));
  EXPECT_TRUE(std::filesystem::exists(std::string(KR_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf"));
  EXPECT_TRUE(std::filesystem::exists(std::string(KR_ASSET_DIR) + "/fonts/LICENSE-DejaVu"));
  ASSERT_NE(Font::Default(false), nullptr);
  ASSERT_NE(Font::Default(true), nullptr);
  EXPECT_NE(Font::Default(false), Font::Default(true));
  std::string error;
  EXPECT_EQ(Font::Load("/nonexistent/font.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
  // A glyph has a bitmap in the atlas and a sensible advance.
  const Glyph& g = Font::Default()->GetGlyph(U'M', 32);
  EXPECT_GT(g.width, 10);
  EXPECT_GT(g.advance, 20.0f);
  EXPECT_LT(g.advance, 40.0f);
}

// The atlas starts small and grows as glyphs come; what was placed before keeps its place and pixels.
TEST(Font, AtlasGrowsKeepingPlacedGlyphsAndClearsOnlyWhenFullAtItsLargest) {
  // Loads its own instance, because the shared default font may already hold glyphs and have a
  // larger atlas.
  auto font = Font::Load(std::string(KR_ASSET_DIR) + "/fonts/DejaVuSans.ttf");
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->AtlasSize(), Font::kFirstAtlasSize);
  // A copy rather than a reference, so the first placement is still there to compare after many
  // more glyphs have been added.
  const Glyph m = font->GetGlyph(U'M', 32);
  // Copies the glyph's box out row by row. The row length is the atlas size at the time of the
  // call, so the same glyph compares equal before and after the atlas has widened.
  auto pixelsOf = [&](const Glyph& g) {
    std::vector<uint8_t> out;
    const std::vector<uint8_t>& px = font->Atlas().Pixels();
    for (int y = 0; y < g.height; ++y)
      for (int x = 0; x < g.width; ++x) out.push_back(px[static_cast<size_t>(g.y + y) * font->AtlasSize() + g.x + x]);
    return out;
  };
  const std::vector<uint8_t> before = pixelsOf(m);
  uint32_t generation = font->AtlasGeneration();
  // Each new size makes a glyph the atlas does not hold yet. The counter runs on into the second
  // loop, so no request there is met by a glyph already placed.
  int size = 100;
  while (font->AtlasSize() < Font::kMaxAtlasSize) font->GetGlyph(U'W', size++);
  EXPECT_EQ(font->AtlasGeneration(), generation) << "growing is not clearing";
  EXPECT_EQ(font->Atlas().Width(), Font::kMaxAtlasSize);
  const Glyph& again = font->GetGlyph(U'M', 32);
  EXPECT_EQ(again.x, m.x);
  EXPECT_EQ(again.y, m.y);
  EXPECT_EQ(pixelsOf(again), before);
  while (font->AtlasGeneration() == generation) font->GetGlyph(U'W', size++);
  EXPECT_EQ(font->AtlasSize(), Font::kMaxAtlasSize) << "a full atlas at its largest starts over at that size";
}

TEST(TextLayout, MeasureGrowsWithSizeBoldAndLength) {
  TextStyle s;
  s.size = 20;
  Vec2 small = TextLayout::Measure("Hole in one", s);
  s.size = 40;
  Vec2 big = TextLayout::Measure("Hole in one", s);
  EXPECT_NEAR(big.x / small.x, 2.0f, 0.15f);
  EXPECT_NEAR(big.y / small.y, 2.0f, 0.15f);
  s.bold = true;
  EXPECT_GT(TextLayout::Measure("Hole in one", s).x, big.x);
  s.bold = false;
  EXPECT_GT(TextLayout::Measure("Hole in one!!", s).x, big.x);
  EXPECT_EQ(TextLayout::Measure("", s).x, 0.0f);
}

TEST(TextLayout, LinesAndLineSpacing) {
  TextStyle s;
  s.size = 30;
  TextLayoutResult one = TextLayout::Layout("Par 3", s, {0, 0, 500, 500});
  TextLayoutResult three = TextLayout::Layout("Par 3\nStroke 2\nBest 1", s, {0, 0, 500, 500});
  EXPECT_EQ(one.lineCount, 1);
  EXPECT_EQ(three.lineCount, 3);
  EXPECT_NEAR(three.height, one.height * 3, 2.0f);
  s.lineSpacing = 2.0f;
  TextLayoutResult spaced = TextLayout::Layout("Par 3\nStroke 2\nBest 1", s, {0, 0, 500, 500});
  // Two gaps doubled; the last line keeps its natural height.
  EXPECT_NEAR(spaced.height, one.height * 5, 3.0f);
  // Starts above any real coordinate and ends as the smallest top of all the quads, so the check
  // says that no glyph rises above the box.
  float lastTop = 1e9f;
  for (auto& q : spaced.quads) lastTop = std::min(lastTop, q.rect.y);
  EXPECT_GE(lastTop, 0.0f);
}

TEST(TextLayout, WrapsAtSpacesToFitTheBox) {
  TextStyle s;
  s.size = 24;
  s.wrap = true;
  // A box of one and a half measured words holds one word but not two, so three words must give
  // three lines.
  float word = TextLayout::Measure("Kitchen", s).x;
  TextLayoutResult r = TextLayout::Layout("Kitchen Kitchen Kitchen", s, {0, 0, word * 1.5f, 400});
  EXPECT_EQ(r.lineCount, 3);
  EXPECT_LE(r.width, word * 1.5f + 1.0f);
  for (auto& q : r.quads) EXPECT_LE(q.rect.x + q.rect.width, word * 1.5f + 2.0f);
  // A single word longer than the box stays whole on its line.
  EXPECT_EQ(TextLayout::Layout("Kitchen", s, {0, 0, word * 0.5f, 400}).lineCount, 1);
}

TEST(TextLayout, AlignmentPlacesTextInTheBox) {
  TextStyle s;
  s.size = 20;
  PixelRect box{100, 50, 400, 200};
  struct Row {
    TextAlign align;
    float expectLeft, expectTop;  // of the ink, as a fraction of the free space
  };
  Vec2 size = TextLayout::Measure("Ab", s);
  for (Row row : {Row{TextAlign::UpperLeft, 0, 0}, Row{TextAlign::MiddleCenter, 0.5f, 0.5f},
                  Row{TextAlign::LowerRight, 1, 1}, Row{TextAlign::UpperCenter, 0.5f, 0}}) {
    s.align = row.align;
    TextLayoutResult r = TextLayout::Layout("Ab", s, box);
    ASSERT_FALSE(r.quads.empty());
    // The ink's upper left corner is the minimum over all quads, as letters differ in height.
    float left = 1e9f, top = 1e9f;
    for (auto& q : r.quads) {
      left = std::min(left, q.rect.x);
      top = std::min(top, q.rect.y);
    }
    // Free space is the box less the text. A text 30 wide in this 400 wide box leaves 370, so
    // centring puts it at 100 + 185 = 285.
    float wantLeft = box.x + (box.width - size.x) * row.expectLeft;
    float wantTop = box.y + (box.height - size.y) * row.expectTop;
    EXPECT_NEAR(left, wantLeft, 4.0f) << static_cast<int>(row.align);
    // The ink starts below the line top by the gap above capitals.
    EXPECT_NEAR(top, wantTop + 4.0f, 5.0f) << static_cast<int>(row.align);
  }
}

TEST(TextLayout, RichTextColoursAndSizesReachTheGlyphs) {
  TextStyle s;
  s.size = 20;
  s.color = Color(1, 1, 1, 1);
  TextLayoutResult r = TextLayout::Layout("a<color=#00FF00>b</color><size=40>c</size>", s, {0, 0, 500, 100});
  ASSERT_EQ(r.quads.size(), 3u);
  EXPECT_EQ(r.quads[0].color, Color(1, 1, 1, 1));
  EXPECT_EQ(r.quads[1].color, Color(0, 1, 0, 1));
  // Size 40 against 20 should come out near twice as high; 1.6 leaves room for bitmaps being whole
  // pixels.
  EXPECT_GT(r.quads[2].rect.height, r.quads[0].rect.height * 1.6f);
  // The tags themselves take no room.
  EXPECT_NEAR(TextLayout::Measure("<color=red>abc</color>", s).x, TextLayout::Measure("abc", s).x, 0.01f);
}

}  // namespace
