// The scene renderer end to end, offscreen: lit objects where the camera projects them, soft shadows
// by quality level, culling masks and camera order, blending order, static batching.
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "RenderFixture.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/StaticBatcher.h"
#include "platform/render/UiBatch.h"

using namespace kr;

namespace {

class SceneRender : public test::RenderFixture {
 protected:
  // A green floor, a white ball of radius 2 resting on it, a sun from the upper left throwing the
  // shadow to the right, where the camera sees it beside the ball.
  void BuildBallScene() {
    cam = AddCamera({0, 25, -15}, {0, 1, 0});
    sun = AddSun(sunDir);
    floor = AddMesh("floor", Primitives::Box({60, 1, 60}), {0, -0.5f, 0}, Color(0.2f, 0.5f, 0.2f, 1));
    ball = AddMesh("ball", Primitives::Sphere(2, 48, 24), ballCentre, Color(1, 1, 1, 1));
  }
  Vec3 ShadowCentre() const {
    // Where the ray from the ball's centre along the light meets the floor.
    Vec3 d = glm::normalize(sunDir);
    float t = -ballCentre.y / d.y;
    return ballCentre + d * t;
  }
  Vec3 sunDir{1.5f, -1.0f, 0.2f};
  Vec3 ballCentre{0, 2, 0};
  Camera* cam = nullptr;
  Light* sun = nullptr;
  MeshRenderer* floor = nullptr;
  MeshRenderer* ball = nullptr;
};

TEST_F(SceneRender, BallIsWhiteAtItsProjectedCentreAndTheFloorIsGreenAround) {
  BuildBallScene();
  PixelImage img = Render();
  if (const char* dir = std::getenv("KR_RENDER_TEST_OUT")) img.WritePng(std::string(dir) + "/ball_low.png");
  Rgba8 centre = PixelAt(img, *cam, ballCentre);
  EXPECT_GT(centre.r, 225);
  EXPECT_GT(centre.g, 225);
  EXPECT_GT(centre.b, 215);
  for (Vec3 p : {Vec3(-12, 0, 4), Vec3(10, 0, 6), Vec3(0, 0, -8)}) {
    Rgba8 f = PixelAt(img, *cam, p);
    EXPECT_GT(f.g, f.r + 50) << p.x << "," << p.z;
    EXPECT_GT(f.g, f.b + 50) << p.x << "," << p.z;
  }
  // The ball's silhouette ends where the sphere does: a point just beside it is floor.
  Rgba8 beside = PixelAt(img, *cam, ballCentre + Vec3(2.6f, -1.5f, 0));
  EXPECT_GT(beside.g, beside.r + 40);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneRender, ShadowsDarkenTheFloorUnderTheBallOnlyWhenQualityAllows) {
  BuildBallScene();
  Vec3 shadow = ShadowCentre(), open(-12, 0, 4);
  int shadowLuma[3], openLuma[3];
  for (int level = 0; level < 3; ++level) {
    QualitySettings::SetQualityLevel(level);
    PixelImage img = Render();
    if (const char* dir = std::getenv("KR_RENDER_TEST_OUT"))
      img.WritePng(std::string(dir) + "/ball_q" + std::to_string(level) + ".png");
    shadowLuma[level] = Luma(PixelAt(img, *cam, shadow));
    openLuma[level] = Luma(PixelAt(img, *cam, open));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << level;
  }
  // Low: no shadow, so the spot under the ball is lit like the open floor.
  EXPECT_NEAR(shadowLuma[0], openLuma[0], 12);
  for (int level = 1; level < 3; ++level) {
    SCOPED_TRACE(level);
    EXPECT_LT(shadowLuma[level], openLuma[level] * 0.6) << "shadowed " << shadowLuma[level] << " open " << openLuma[level];
    EXPECT_LT(shadowLuma[level], shadowLuma[0] - 30);
    EXPECT_NEAR(openLuma[level], openLuma[0], 8) << "light outside the shadow is unchanged";
  }
  // Shadows may be turned off per light.
  QualitySettings::SetQualityLevel(2);
  sun->shadows = false;
  PixelImage img = Render();
  EXPECT_NEAR(Luma(PixelAt(img, *cam, shadow)), openLuma[0], 12);
}

// The furniture goes into the shadow map once; what moves is added every frame over a copy of it.
TEST_F(SceneRender, StillCastersAreDrawnIntoTheShadowMapOnceAndMovingOnesEveryFrame) {
  BuildBallScene();
  const Vec3 postCentre(-10, 3, 8);
  AddMesh("post", Primitives::Box({2, 6, 2}), postCentre, Color(0.8f, 0.8f, 0.8f, 1));
  Vec3 d = glm::normalize(sunDir);
  const Vec3 postShadow = postCentre + d * (-postCentre.y / d.y), open(-12, 0, -4);
  QualitySettings::SetQualityLevel(1);
  auto shadowCalls = [] { return Renderer::Get().GetStats().shadowDrawCalls; };
  Render();
  EXPECT_GT(shadowCalls(), 0) << "the first frame draws the map";
  PixelImage still = Render();
  EXPECT_EQ(shadowCalls(), 0) << "nothing moved: the map from before is used";
  int openLuma = Luma(PixelAt(still, *cam, open));
  EXPECT_LT(Luma(PixelAt(still, *cam, postShadow)), openLuma * 0.6);
  EXPECT_LT(Luma(PixelAt(still, *cam, ShadowCentre())), openLuma * 0.6);

  const Vec3 before = ShadowCentre();
  PixelImage img;
  for (int i = 0; i < 4; ++i) {
    ballCentre += Vec3(0, 0, 1.5f);
    ball->GetNode()->SetPosition(ballCentre);
    img = Render();
  }
  EXPECT_EQ(shadowCalls(), 1) << "only the moving ball is drawn into the map";
  EXPECT_LT(Luma(PixelAt(img, *cam, ShadowCentre())), openLuma * 0.6) << "the ball's shadow follows it";
  EXPECT_NEAR(Luma(PixelAt(img, *cam, before)), openLuma, 12) << "and leaves its old place";
  EXPECT_LT(Luma(PixelAt(img, *cam, postShadow)), openLuma * 0.6) << "the post's shadow is kept";
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SceneRender, ASolidFadedOutKeepsItsShadowWhileGlassCastsNone) {
  BuildBallScene();
  QualitySettings::SetQualityLevel(2);
  Vec3 shadow = ShadowCentre(), open(-12, 0, 4);
  auto see = std::make_shared<Material>(Color(1, 1, 1, 0.5f), RenderMode::Fade);
  ball->SetMaterial(see);
  struct Case {
    bool solidShadow;
    bool shaded;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.solidShadow);
    see->solidShadow = c.solidShadow;
    PixelImage img = Render();
    int shade = Luma(PixelAt(img, *cam, shadow)), lit = Luma(PixelAt(img, *cam, open));
    if (c.shaded)
      EXPECT_LT(shade, lit * 0.6) << "shadowed " << shade << " open " << lit;
    else
      EXPECT_NEAR(shade, lit, 12);
  }
}

TEST_F(SceneRender, ShadowEdgeIsSoft) {
  BuildBallScene();
  QualitySettings::SetQualityLevel(2);
  PixelImage img = Render();
  // Walking from the shadow's centre away from the ball, the brightness passes through values in
  // between over more than one step of 2 hundredths of a unit.
  Vec3 c = ShadowCentre();
  std::vector<int> l;
  for (int i = 0; i <= 300; ++i) l.push_back(Luma(PixelAt(img, *cam, c + Vec3(0.02f * i, 0, 0))));
  int darkest = *std::min_element(l.begin(), l.end()), brightest = *std::max_element(l.begin(), l.end());
  int between = 0;
  for (int v : l)
    if (v > darkest + (brightest - darkest) / 5 && v < brightest - (brightest - darkest) / 5) between++;
  EXPECT_GT(brightest - darkest, 40);
  EXPECT_GE(between, 3) << "darkest " << darkest << " brightest " << brightest;
  EXPECT_LT(between, 150) << "a penumbra, not a blur over the whole shadow";
}

TEST_F(SceneRender, CullingMaskAndCameraDepthDecideWhatShowsOnTop) {
  Camera* main = AddCamera({0, 0, -20}, {0, 0, 0});
  AddSun({0, -0.5f, 1});
  AddMesh("wall", Primitives::Box({30, 30, 1}), {0, 0, 0}, Color(0.8f, 0.8f, 0.8f, 1));
  MeshRenderer* marker = AddMesh("marker", Primitives::Box({4, 4, 1}), {0, 0, 5}, Color(1, 0, 0, 1));
  marker->GetNode()->layer = 5;
  main->cullingMask = ~(1u << 5);
  // The marker is behind the wall and on a layer the main camera skips: the wall shows.
  PixelImage img = Render();
  Rgba8 p = PixelAt(img, *main, {0, 0, 0});
  EXPECT_NEAR(p.r, p.g, 10);
  // A second camera that draws only layer 5 after the first, clearing depth only, puts it on top.
  Camera* overlay = AddCamera({0, 0, -20}, {0, 0, 0});
  overlay->cullingMask = 1u << 5;
  overlay->clearFlags = CameraClearFlags::Depth;
  overlay->depth = 1;
  img = Render();
  p = PixelAt(img, *main, {0, 0, 0});
  EXPECT_GT(p.r, p.g + 100);
  Rgba8 side = PixelAt(img, *main, {8, 8, 0});
  EXPECT_NEAR(side.r, side.g, 10) << "the wall around it is still the first camera's";
  // Drawn first instead, the main camera's clear wipes it.
  overlay->depth = -1;
  img = Render();
  p = PixelAt(img, *main, {0, 0, 0});
  EXPECT_NEAR(p.r, p.g, 10);
  // And a far clip plane short of the marker hides it again.
  overlay->depth = 1;
  overlay->farClipPlane = 10;
  img = Render();
  p = PixelAt(img, *main, {0, 0, 0});
  EXPECT_NEAR(p.r, p.g, 10);
}

TEST_F(SceneRender, FadeMaterialsBlendBackToFront) {
  Camera* c = AddCamera({0, 0, -20}, {0, 0, 0});
  c->backgroundColor = Color(1, 1, 1, 1);
  Light* l = AddSun({0, 0, 1});
  l->ambientColor = l->ambientGroundColor = Color(0, 0, 0, 1);  // lit exactly by n.l = 1 facing the camera
  MeshRenderer* nearBlue = AddMesh("near", Primitives::Box({6, 6, 0.2f}), {0, 0, -2}, Color(0, 0, 1, 0.5f), RenderMode::Fade);
  MeshRenderer* farRed = AddMesh("far", Primitives::Box({6, 6, 0.2f}), {1, 0, 2}, Color(1, 0, 0, 0.5f), RenderMode::Fade);
  nearBlue->GetMaterial()->smoothness = 0;
  farRed->GetMaterial()->smoothness = 0;
  PixelImage img = Render();
  // Red over white gives (1, .5, .5); blue over that (.5, .25, .75). The other order would give (.75, .25, .5).
  Rgba8 both = PixelAt(img, *c, {0.5f, 0, -2});
  EXPECT_NEAR(both.r, 128, 12);
  EXPECT_NEAR(both.g, 64, 12);
  EXPECT_NEAR(both.b, 191, 12);
  // Blue alone over the white background.
  Rgba8 blueOnly = PixelAt(img, *c, {-2.5f, 0, -2});
  EXPECT_NEAR(blueOnly.r, 128, 12);
  EXPECT_NEAR(blueOnly.b, 255, 6);
  // A fully transparent fade is skipped.
  nearBlue->GetMaterial()->SetAlpha(0.0f);
  img = Render();
  Rgba8 redOnly = PixelAt(img, *c, {0.5f, 0, -2});
  EXPECT_GT(redOnly.r, 240);
  EXPECT_NEAR(redOnly.b, 128, 12);
}

TEST_F(SceneRender, StaticBatchingKeepsThePictureAndCutsDrawCalls) {
  Camera* c = AddCamera({0, 60, -70}, {0, 0, 0});
  AddSun({0.4f, -1, 0.6f});
  AddMesh("floor", Primitives::Box({120, 1, 120}), {0, -0.5f, 0}, Color(0.7f, 0.6f, 0.4f, 1));
  auto cube = Mesh::Create(Primitives::RoundedBox({4, 4, 4}, 0.8f, 3));
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 100; ++i) {
    Node* n = S().CreateNode("box");
    n->SetPosition({(i % 10) * 10.0f - 45, 2, (i / 10) * 10.0f - 45});
    n->SetEulerAngles({0, i * 7.0f, 0});
    boxes.push_back(n->AddComponent<MeshRenderer>(
        cube, std::make_shared<Material>(Color(0.2f + (i % 5) * 0.15f, 0.3f, 0.9f - (i % 7) * 0.1f, 1))));
  }
  QualitySettings::SetQualityLevel(1);
  Renderer::Get().staticBatching = false;
  PixelImage single = Render();
  int singleCalls = Renderer::Get().GetStats().drawCalls;
  Renderer::Get().staticBatching = true;
  PixelImage batched = Render();
  Renderer::Stats st = Renderer::Get().GetStats();
  EXPECT_GE(singleCalls, 150) << "every box once for the shadow and once for the picture (less the culled)";
  EXPECT_LE(st.drawCalls, 6);
  EXPECT_EQ(st.batchedRenderers, 101);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Rgba8 a = single.At(x, y), b = batched.At(x, y);
      if (std::abs(a.r - b.r) > 3 || std::abs(a.g - b.g) > 3 || std::abs(a.b - b.b) > 3) differing++;
    }
  EXPECT_LT(differing, kWidth * kHeight / 500) << "batched and single pictures differ";

  // A box that moves leaves the batch and is drawn where it now is.
  Rgba8 before = PixelAt(batched, *c, {5, 4, -2});
  EXPECT_GT(before.b, 60) << "floor, before the box comes";
  boxes[45]->GetNode()->SetPosition({5, 2, -2});
  boxes[45]->GetMaterial()->color = Color(1, 1, 0, 1);
  PixelImage moved = Render();
  if (const char* dir = std::getenv("KR_RENDER_TEST_OUT")) moved.WritePng(std::string(dir) + "/boxes.png");
  EXPECT_EQ(Renderer::Get().GetStats().batchedRenderers, 100);
  Rgba8 p = PixelAt(moved, *c, {5, 4, -2});
  EXPECT_GT(p.r, 150);
  EXPECT_GT(p.g, 150);
  EXPECT_LT(p.b, 50);
  // A destroyed one disappears from the batch.
  Node::Destroy(boxes[55]->GetNode());
  Render();
  EXPECT_EQ(Renderer::Get().GetStats().batchedRenderers, 99);
}

TEST_F(SceneRender, AMovingRendererRejoinsTheBatchWhenStillButNotAfterMovingAgainAndAgain) {
  AddCamera({0, 20, -30}, {0, 0, 0});
  AddSun({0.3f, -1, 0.5f});
  AddMesh("floor", Primitives::Box({40, 1, 40}), {0, -0.5f, 0}, Color(0.5f, 0.5f, 0.5f, 1));
  MeshRenderer* mover = AddMesh("ball", Primitives::Sphere(0.5f), {0, 0.5f, 0}, Color(1, 1, 1, 1));
  auto batched = [] { return Renderer::Get().GetStats().batchedRenderers; };
  auto frames = [&](int n, bool moving) {
    for (int i = 0; i < n; ++i) {
      if (moving) mover->GetNode()->SetPosition(mover->GetNode()->GetPosition() + Vec3(0.1f, 0, 0));
      Render();
    }
  };
  frames(1, false);
  EXPECT_EQ(batched(), 2) << "everything joins at once";
  int rebuilds = Renderer::Get().GetStats().batchRebuilds;
  frames(5, true);
  EXPECT_EQ(batched(), 1);
  EXPECT_EQ(Renderer::Get().GetStats().batchRebuilds, rebuilds + 1) << "leaving costs one rebuild, not one a frame";
  frames(StaticBatcher::kRejoinFrames + 1, false);
  EXPECT_EQ(batched(), 2) << "still again for long enough";
  frames(3, true);
  EXPECT_EQ(batched(), 1);
  frames(StaticBatcher::kRejoinFrames * 3, false);
  EXPECT_EQ(batched(), 1) << "after leaving twice it stays on its own";
  // Drawn on its own it still shows where it is.
  PixelImage img = Render();
  Camera* camera = Engine::Get().FindFirst<Camera>();
  Rgba8 p = PixelAt(img, *camera, mover->GetNode()->GetPosition() + Vec3(0, 0.2f, 0));
  EXPECT_GT(p.r, 200);
}

TEST_F(SceneRender, InactiveNodesAndDisabledRenderersAreNotDrawn) {
  Camera* c = AddCamera({0, 0, -20}, {0, 0, 0});
  AddSun({0, 0, 1});
  MeshRenderer* box = AddMesh("box", Primitives::Box({6, 6, 1}), {0, 0, 0}, Color(1, 0, 0, 1));
  EXPECT_GT(PixelAt(Render(), *c, {0, 0, 0}).r, 200);
  box->SetEnabled(false);
  EXPECT_LT(PixelAt(Render(), *c, {0, 0, 0}).r, 60);
  box->SetEnabled(true);
  box->GetNode()->SetActive(false);
  EXPECT_LT(PixelAt(Render(), *c, {0, 0, 0}).r, 60);
  box->GetNode()->SetActive(true);
  EXPECT_GT(PixelAt(Render(), *c, {0, 0, 0}).r, 200);
}

TEST_F(SceneRender, NoCameraClearsToBlack) {
  AddMesh("box", Primitives::Box({6, 6, 1}), {0, 0, 0}, Color(1, 0, 0, 1));
  PixelImage img = Render();
  Rgba8 p = img.At(kWidth / 2, kHeight / 2);
  EXPECT_EQ(p.r + p.g + p.b, 0);
  EXPECT_EQ(Renderer::Get().GetStats().cameras, 0);
}

}  // namespace

namespace {

// Pixels neither the ball's white nor the background's dark: the blended ones along its silhouette.
int BlendedPixels(const PixelImage& img) {
  int count = 0;
  for (int y = 0; y < img.Height(); ++y)
    for (int x = 0; x < img.Width(); ++x) {
      Rgba8 c = img.At(x, y);
      int l = (c.r * 3 + c.g * 6 + c.b) / 10;
      if (l > 40 && l < 220) count++;
    }
  return count;
}

}  // namespace

TEST_F(SceneRender, HighQualitySmoothsEdgesAndLeavesFlatAreasAlone) {
  // Unlit white ball on the dark background: without smoothing, every pixel is one or the other.
  cam = AddCamera({0, 25, -15}, {0, 1, 0});
  ball = AddMesh("ball", Primitives::Sphere(4, 48, 24), ballCentre, Color(1, 1, 1, 1));
  ball->GetSharedMaterial()->unlit = true;
  QualitySettings::SetQualityLevel(1);
  PixelImage hard = Render();
  QualitySettings::SetQualityLevel(2);
  PixelImage smooth = Render();
  if (const char* dir = std::getenv("KR_RENDER_TEST_OUT")) smooth.WritePng(std::string(dir) + "/edges_high.png");
  int before = BlendedPixels(hard), after = BlendedPixels(smooth);
  EXPECT_LE(before, 2) << "medium draws hard edges";
  EXPECT_GT(after, 40) << "high blends along the silhouette";
  EXPECT_EQ(PixelAt(smooth, *cam, ballCentre).r, 255) << "inside the ball stays white";
  EXPECT_EQ(Luma(PixelAt(smooth, *cam, Vec3(12, 0, 8))), Luma(PixelAt(hard, *cam, Vec3(12, 0, 8))));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A still world is drawn again only when something it shows changes, under an interface drawn live; a
// change of any kind is drawn and then kept in turn. The moved ball leaves the static batch, so from
// then on only holding spares the shadow map its moving casters.
TEST_F(SceneRender, AStillWorldIsDrawnAgainOnlyWhenSomethingItShowsChanges) {
  LineRenderer* line = nullptr;
  auto build = [&] {
    Engine::Get().Reset();
    BuildBallScene();
    line = S().CreateNode("line")->AddComponent<LineRenderer>();
    line->SetPositions({Vec3(-14, 0.2f, 6), Vec3(-6, 0.2f, 6)});
    line->SetColors(Color(1, 0, 0, 1), Color(1, 0, 0, 1));
  };
  float uiGreen = 0.0f;
  int token = Renderer::Get().AddOverlay(
      [&](UiBatch& ui, int, int) { ui.DrawRect({0, 0, 40, 40}, Color(0, uiGreen, 1, 1)); });
  auto worldDiffers = [](const PixelImage& a, const PixelImage& b) {
    int worst = 0;
    for (int y = 60; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) worst = std::max(worst, std::abs(Luma(a.At(x, y)) - Luma(b.At(x, y))));
    return worst;
  };
  auto worldDrawn = [] { return Renderer::Get().GetStats().cameras; };
  // Each change shows in the picture; the ball's place is where it starts again.
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the ball moves", [&] { ball->GetNode()->SetPosition(ballCentre + Vec3(-8, 0, 0)); }},
      {"its colour", [&] { ball->GetSharedMaterial()->color = Color(1, 0.2f, 0.2f, 1); }},
      {"the floor's pattern", [&] { floor->GetSharedMaterial()->pattern = SurfacePattern::Checker; }},
      {"the ball's mesh", [&] { ball->mesh->SetData(Primitives::Box({4, 4, 4})); }},
      {"a line's points", [&] { line->SetPosition(1, Vec3(-6, 0.2f, -2)); }},
      {"the ambient light", [&] { sun->ambientColor = Color(0.9f, 0.9f, 0.9f, 1); }},
      {"the quality", [&] { QualitySettings::SetQualityLevel(QualitySettings::GetQualityLevel() == 0 ? 1 : 0); }},
      {"the camera", [&] { cam->GetNode()->SetPosition(cam->GetNode()->GetPosition() + Vec3(2, 0, 0)); }},
  };
  for (int quality : {0, 2}) {
    build();
    QualitySettings::SetQualityLevel(quality);
    Render();
    PixelImage before = Render();
    EXPECT_EQ(worldDrawn(), 1) << "still for a frame: drawn once more and kept";
    uiGreen = 1.0f - uiGreen;
    PixelImage held = Render();
    EXPECT_EQ(worldDrawn(), 0) << "quality " << quality << ": nothing changed, the picture is shown again";
    EXPECT_EQ(worldDiffers(before, held), 0) << "quality " << quality;
    EXPECT_EQ(held.At(10, 10).g > 128, uiGreen > 0.5f) << "the interface is drawn live";
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.what) + ", quality " + std::to_string(quality));
      c.apply();
      PixelImage changed = Render();
      EXPECT_EQ(worldDrawn(), 1);
      EXPECT_GT(worldDiffers(held, changed), 20) << "the change is in the picture";
      Render();
      held = Render();
      EXPECT_EQ(worldDrawn(), 0) << "and then kept";
      EXPECT_EQ(Renderer::Get().GetStats().shadowDrawCalls, 0) << "with its shadow map";
      EXPECT_EQ(worldDiffers(changed, held), 0);
    }
    Renderer::Get().holdStillWorld = false;
    Render();
    EXPECT_EQ(worldDrawn(), 1) << "not held, every frame is drawn";
    Renderer::Get().holdStillWorld = true;
  }
  Renderer::Get().RemoveOverlay(token);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
