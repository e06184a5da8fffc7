// The tutorial's painted pictures and finger icons: each is there by its name, shows something, and
// each finger icon puts its fingertip at the icon's centre, where the page moves it.
#include "tutorial/TutorialArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ui/draw/IconPainter.h"
#include "platform/ui/draw/ShapePainter.h"

using kr::IconPainter;

namespace {

double Coverage(const kr::PixelImage& img) {
  long opaque = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) opaque += img.At(x, y).a > 128;
  return static_cast<double>(opaque) / (img.Width() * img.Height());
}

}  // namespace

TEST(TutorialArt, EveryNameIsAddedOnceAndPaintsSomething) {
  tutorial_art::AddAll();
  tutorial_art::AddAll();  // a second call changes nothing
  for (const std::string& name : tutorial_art::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(IconPainter::Has(name));
    kr::PixelImage img = IconPainter::Paint(name, 96);
    ASSERT_EQ(img.Width(), 96);
    EXPECT_GT(Coverage(img), 0.001) << "nothing visible";
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT")) IconPainter::Paint(name, 256).WritePng(std::string(dir) + "/tutorial_" + name + ".png");
  }
  // The base pictures fill their panel; the pictures laid over them leave it to show through.
  EXPECT_GT(Coverage(IconPainter::Paint("tutorialDown1", 96)), 0.8);
  EXPECT_LT(Coverage(IconPainter::Paint("tutorialDown2", 96)), 0.1);
  EXPECT_LT(Coverage(IconPainter::Paint("tutorialAngle2", 96)), 0.1);
}

TEST(TutorialArt, TheMovingFingersTouchAtTheIconsCentre) {
  tutorial_art::AddAll();
  struct Case {
    const char* name;
    int dx, dy;  // the way it moves, y down
  };
  for (const Case& c : {Case{"handDown", 0, 1}, Case{"handUp", 0, -1}, Case{"handLeft", -1, 0}, Case{"handRight", 1, 0}}) {
    kr::PixelImage img = IconPainter::Paint(c.name, 128);
    EXPECT_GT(img.At(64, 66).a, 200) << c.name << ": the fingertip";
    // The trail lies behind the finger, where it has come from.
    EXPECT_GT(img.At(64 - c.dx * 28, 64 - c.dy * 28).a, 60) << c.name << ": the trail";
  }
}

TEST(IconPainterAdd, AGameIconCannotTakeABuiltInOrTakenName) {
  EXPECT_FALSE(IconPainter::Add("coin", 64, [](kr::ShapePainter&, float) {}));
  EXPECT_TRUE(IconPainter::Add("testOnlySquare", 32, [](kr::ShapePainter& p, float s) {
    p.Fill([s](kr::Vec2 q) { return std::max(std::abs(q.x - s / 2), std::abs(q.y - s / 2)) - s / 4; }, kr::Color(1, 0, 0, 1));
  }));
  EXPECT_FALSE(IconPainter::Add("testOnlySquare", 32, [](kr::ShapePainter&, float) {}));
  EXPECT_FALSE(IconPainter::Add("", 32, [](kr::ShapePainter&, float) {}));
  kr::PixelImage img = IconPainter::Paint("testOnlySquare", 40);
  EXPECT_EQ(img.At(20, 20).r, 255);
  EXPECT_EQ(img.At(2, 2).a, 0);
  for (const std::string& n : IconPainter::Names()) EXPECT_NE(n, "testOnlySquare") << "Names() lists the built-in icons";
}
