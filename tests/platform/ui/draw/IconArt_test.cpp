// Shapes painted on the CPU (antialiased edges, blending, erasing) and the named icons made from them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/ui/draw/IconPainter.h"
#include "platform/ui/draw/ShapePainter.h"
#include "platform/window/GameIcon.h"

using namespace kr;
using P = ShapePainter;

// Paints shapes and icons into pixel images in memory and probes single pixels or whole pictures.
// A shape is a function giving a point's signed distance to the edge, negative inside, and the
// painter turns that into coverage at pixel centres. The named icons are then checked as a set,
// and the game icon by a few sample points.
TEST(ShapePainter, CircleIsSolidInsideClearOutsideAndRampsAcrossItsEdge) {
  PixelImage img(40, 40);
  ShapePainter(img).Fill([](Vec2 p) { return P::Circle(p, Vec2(20, 20), 10.5f); }, Color(1, 0, 0, 1));
  EXPECT_EQ(img.At(20, 20).a, 255);
  EXPECT_EQ(img.At(20, 20).r, 255);
  EXPECT_EQ(img.At(2, 2).a, 0);
  EXPECT_EQ(img.At(20, 4).a, 0) << "beyond the radius";
  // Pixel 30's centre (30.5) sits on the edge: about half covered; its neighbours are not.
  EXPECT_NEAR(img.At(30, 20).a, 128, 12);
  EXPECT_GT(img.At(29, 20).a, 240);
  EXPECT_EQ(img.At(31, 20).a, 0);
}

TEST(ShapePainter, BlendsStraightAlphaOverWhatIsThereAndErasesBackToTransparent) {
  PixelImage img(10, 10);
  ShapePainter p(img);
  // White at zero alpha: if the hidden colour leaked into the blend, the blue below would gain
  // red.
  p.Clear(Color(1, 1, 1, 0));
  // Far inside everywhere, so the fill covers every pixel fully.
  auto all = [](Vec2) { return -100.0f; };
  p.Fill(all, Color(0, 0, 1, 0.5f));
  Rgba8 a = img.At(5, 5);
  EXPECT_EQ(a.b, 255) << "over transparency the colour stays pure, not darkened";
  EXPECT_EQ(a.r, 0);
  EXPECT_NEAR(a.a, 128, 1);
  p.Fill(all, Color(1, 0, 0, 1));
  EXPECT_EQ(img.At(5, 5).r, 255);
  EXPECT_EQ(img.At(5, 5).a, 255);
  p.Erase([](Vec2 q) { return P::RoundedBox(q, Vec2(0, 0), Vec2(5, 10), 0); });
  // The erased box ends at x = 5: pixel 2 has its centre at 2.5, inside it, and pixel 7 at 7.5,
  // clear of it.
  EXPECT_EQ(img.At(2, 5).a, 0);
  EXPECT_EQ(img.At(7, 5).a, 255);
}

TEST(ShapePainter, DistancesHaveTheRightSignForEachShape) {
  // The outside points are picked to be near misses. (0.3, 0.3) is within the box's bounds but cut
  // off by the corner: 3.8 from the corner's centre (3, 3), against a radius of 3. (5, 0) lies in
  // the ring's hole, which counts as outside.
  struct Case {
    const char* what;
    float inside, outside;
  } cases[] = {
      {"rounded box", P::RoundedBox({5, 5}, {0, 0}, {10, 10}, 3), P::RoundedBox({0.3f, 0.3f}, {0, 0}, {10, 10}, 3)},
      {"ring band", P::Ring({9, 0}, {0, 0}, 10, 2), P::Ring({5, 0}, {0, 0}, 10, 2)},
      {"segment", P::Segment({5, 0.5f}, {0, 0}, {10, 0}, 1), P::Segment({5, 2}, {0, 0}, {10, 0}, 1)},
      {"triangle", P::Polygon({5, 2}, {{0, 0}, {10, 0}, {5, 8}}), P::Polygon({9, 7}, {{0, 0}, {10, 0}, {5, 8}})},
      {"ellipse", P::Ellipse({8, 0}, {0, 0}, {10, 4}), P::Ellipse({0, 5}, {0, 0}, {10, 4})},
  };
  for (const Case& c : cases) {
    EXPECT_LT(c.inside, 0.0f) << c.what;
    EXPECT_GT(c.outside, 0.0f) << c.what;
  }
  // The point is straight below the bottom edge at y = 0, so the distance is plainly 3.
  EXPECT_NEAR(P::Polygon({5, -3}, {{0, 0}, {10, 0}, {5, 8}}), 3.0f, 1e-5f) << "distance to the nearest edge";
}

TEST(IconPainter, EveryNamedIconIsDistinctRoundedOffAndTintableOnesAreGrey) {
  const std::set<std::string> tintable{"coin", "diamond", "padlock", "plus", "minus", "arrow", "eye"};
  const std::set<std::string> grounds{"floor", "rug", "sand", "mat"};
  // Holds the raw RGBA bytes of the icons painted so far; a failed insert means two are identical.
  std::set<std::vector<uint8_t>> seen;
  for (const std::string& name : IconPainter::Names()) {
    ASSERT_TRUE(IconPainter::Has(name));
    PixelImage img = IconPainter::Paint(name, 64);
    ASSERT_EQ(img.Width(), 64) << name;
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT")) IconPainter::Paint(name, 128).WritePng(std::string(dir) + "/icon_" + name + ".png");
    EXPECT_TRUE(seen.insert(std::vector<uint8_t>(img.Data(), img.Data() + 64 * 64 * 4)).second) << name << " looks like another icon";
    int opaque = 0, coloured = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        Rgba8 p = img.At(x, y);
        // Soft edge pixels are left out, so the counts rest on pixels at least half opaque.
        if (p.a < 128) continue;
        opaque++;
        // Grey means neighbouring channels within 8 of each other: (200, 195, 190) passes as grey.
        coloured += std::abs(p.r - p.g) > 8 || std::abs(p.g - p.b) > 8;
      }
    EXPECT_GT(opaque, 64 * 64 / 10) << name << " is nearly empty";
    EXPECT_EQ(img.At(0, 0).a, 0) << name << ": corners stay clear";
    if (tintable.count(name)) {
      EXPECT_EQ(coloured, 0) << name << " must be grey so its image colour tints it";
    } else {
      EXPECT_GT(coloured, opaque / 2) << name << " carries its own colours";
    }
  }
  for (const std::string& name : IconPainter::Names())
    EXPECT_TRUE(tintable.count(name) || grounds.count(name)) << name << " is neither tintable nor a ground";
  // The loop above finds icons in neither list; this one finds listed names that have no icon.
  for (const auto& set : {tintable, grounds})
    for (const std::string& name : set) EXPECT_TRUE(IconPainter::Has(name)) << name;
  EXPECT_FALSE(IconPainter::Has("Coin")) << "names are exact";
  EXPECT_TRUE(IconPainter::Paint("nothing", 64).Empty());
}

TEST(GameIcon, IsAWhiteBallOnAGreenWithClearCorners) {
  PixelImage img = GameIcon::Paint(128);
  Rgba8 corner = img.At(0, 0), ball = img.At(50, 60), green = img.At(120, 20);
  EXPECT_EQ(corner.a, 0);
  EXPECT_GT(ball.r, 200);
  EXPECT_GT(ball.b, 200) << "white ball";
  // Green must lead both other channels by a clear margin, which white or grey would not.
  EXPECT_GT(green.g, green.r + 40);
  EXPECT_GT(green.g, green.b + 40) << "green around it";
  EXPECT_EQ(green.a, 255);
}
