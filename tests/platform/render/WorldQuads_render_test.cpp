// Lines, sprites and decals on screen: the gradient along a line, a ring marker's hole, cracks on a wall.
#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "platform/render/Decal.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

using namespace kr;

namespace {

class WorldQuads : public test::RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    cam = AddCamera({0, 0, -30}, {0, 0, 0});
    cam->backgroundColor = Color(0, 0, 0, 1);
  }
  void Save(const PixelImage& img, const char* name) {
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT")) img.WritePng(std::string(dir) + "/" + name);
  }
  Camera* cam = nullptr;
};

TEST_F(WorldQuads, LineShowsItsGradientFromStartToEnd) {
  LineRenderer* line = S().CreateNode("power")->AddComponent<LineRenderer>();
  line->SetPosition(0, {-10, 0, 0});
  line->SetPosition(1, {10, 0, 0});
  line->SetWidth(1.5f);
  line->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 1));
  PixelImage img = Render();
  Save(img, "line.png");
  Rgba8 start = PixelAt(img, *cam, {-9.5f, 0, 0});
  Rgba8 mid = PixelAt(img, *cam, {0, 0, 0});
  Rgba8 end = PixelAt(img, *cam, {9.5f, 0, 0});
  EXPECT_GT(start.r, 220);
  EXPECT_LT(start.b, 40);
  EXPECT_GT(end.b, 220);
  EXPECT_LT(end.r, 40);
  EXPECT_NEAR(mid.r, 128, 15);
  EXPECT_NEAR(mid.b, 128, 15);
  // Off the ribbon is background.
  Rgba8 off = PixelAt(img, *cam, {0, 2, 0});
  EXPECT_EQ(off.r + off.g + off.b, 0);
  // The line's layer is honoured like a mesh's.
  line->GetNode()->layer = 3;
  cam->cullingMask = ~(1u << 3);
  img = Render();
  EXPECT_LT(PixelAt(img, *cam, {0, 0, 0}).r, 10);
}

TEST_F(WorldQuads, RingMarkerHasAHoleAndACircleIsFilled) {
  Node* ringNode = S().CreateNode("holeCircle");
  ringNode->SetPosition({-6, 0, 0});
  ringNode->SetLocalScale({8, 8, 8});
  SpriteRenderer* ring = ringNode->AddComponent<SpriteRenderer>();
  ring->shape = SpriteShape::Ring;
  ring->ringThickness = 0.25f;
  ring->color = Color(1, 1, 0, 1);
  Node* discNode = S().CreateNode("disc");
  discNode->SetPosition({6, 0, 0});
  discNode->SetLocalScale({8, 8, 8});
  SpriteRenderer* disc = discNode->AddComponent<SpriteRenderer>();
  disc->shape = SpriteShape::Circle;
  disc->color = Color(0, 1, 1, 1);
  PixelImage img = Render();
  Save(img, "sprites.png");
  EXPECT_LT(PixelAt(img, *cam, {-6, 0, 0}).r, 10) << "the ring's hole";
  Rgba8 band = PixelAt(img, *cam, {-6 + 3.5f, 0, 0});  // radius 4, band from 3 to 4
  EXPECT_GT(band.r, 220);
  EXPECT_GT(band.g, 220);
  EXPECT_LT(PixelAt(img, *cam, {-6 + 3.4f, 3.4f, 0}).r, 10) << "the quad's corner is outside the ring";
  EXPECT_GT(PixelAt(img, *cam, {6, 0, 0}).g, 220) << "the disc is filled";
  EXPECT_LT(PixelAt(img, *cam, {6 + 3.3f, 3.3f, 0}).g, 10) << "the disc is round";
  // A fading colour shows through (the blinking sprites animate alpha).
  disc->color.a = 0.5f;
  img = Render();
  EXPECT_NEAR(PixelAt(img, *cam, {6, 0, 0}).g, 128, 12);
}

TEST_F(WorldQuads, DecalDrawsCracksOnTheWallInsideItsBoxOnly) {
  AddSun({0, 0, 1});
  AddMesh("tv", Primitives::Box({20, 12, 1}), {0, 0, 0}, Color(0.9f, 0.9f, 0.9f, 1));
  Node* crack = S().CreateNode("crack");
  crack->SetPosition({0, 0, -1.5f});
  Decal* d = crack->AddComponent<Decal>();
  d->size = {8, 8, 3};
  d->material = std::make_shared<Material>(Color(0.05f, 0.05f, 0.1f, 1));
  PixelImage img = Render();
  Save(img, "decal.png");
  // The impact point at the centre is dark; the wall far outside the box keeps its colour.
  Rgba8 centre = PixelAt(img, *cam, {0, 0, -0.5f});
  EXPECT_LT(centre.r, 60);
  Rgba8 outside = PixelAt(img, *cam, {8, 4, -0.5f});
  EXPECT_GT(outside.r, 200);
  // Some crack lines reach out from the centre: dark pixels on a circle around it, but not all of it.
  int dark = 0, total = 0;
  for (int i = 0; i < 360; i += 2) {
    float a = i * kDeg2Rad;
    Rgba8 p = PixelAt(img, *cam, {std::cos(a) * 2.4f, std::sin(a) * 2.4f, -0.5f});
    total++;
    if (p.r < 120) dark++;
  }
  EXPECT_GT(dark, 2);
  EXPECT_LT(dark, total / 2);
  // Hidden with its node, like the template of a crack screen.
  crack->SetActive(false);
  img = Render();
  EXPECT_GT(PixelAt(img, *cam, {0, 0, -0.5f}).r, 200);
}

}  // namespace
