// The GL-free side of the drawing components: line ribbons, sprite quads, decal geometry, materials,
// quality levels.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Decal.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/SpriteRenderer.h"

using namespace kr;

namespace {

// Checks the geometry and settings that the drawing components work out on the processor, with no
// GL context needed. Each test hangs a component on a fresh node, asks it for its vertices, points
// or bounds and compares them with values worked out by hand. The engine is shared by the whole
// process, so it is reset before and after each test. The quality level test stands apart from the
// fixture and puts the level back itself.
class RenderComponents : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Get().Reset(); }
  void TearDown() override { Engine::Get().Reset(); }
  Node* MakeNode(const char* name) { return SceneManager::Get().GetPersistentScene().CreateNode(name); }
};

TEST_F(RenderComponents, LineRibbonFacesTheCameraWithItsWidthAndGradient) {
  LineRenderer* line = MakeNode("line")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {10, 0, 0});
  line->SetPosition(2, {20, 0, 0});
  line->startWidth = 2.0f;
  line->endWidth = 1.0f;
  line->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
  std::vector<QuadVertex> v;
  Vec3 camera(10, 0, -30);
  line->AppendQuads(camera, v);
  // Three points make two segments of four vertices each. Vertices 0 and 1 are the two sides of
  // the line's start, 6 and 7 those of its end.
  ASSERT_EQ(v.size(), 8u);
  // Seen from -z the ribbon spreads in y: its plane faces the camera.
  EXPECT_NEAR(std::abs(v[0].position.y - v[1].position.y), 2.0f, 1e-4f);
  EXPECT_NEAR(std::abs(v[6].position.y - v[7].position.y), 1.0f, 1e-4f);
  for (auto& q : v) EXPECT_NEAR(q.position.z, 0.0f, 1e-4f);
  EXPECT_NEAR(v[0].color.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v[6].color.z, 1.0f, 1e-5f);
  EXPECT_NEAR(v[6].color.w, 0.0f, 1e-5f);
  // The middle point is 10 along a line of 20, so red has dropped from 1 to 0.5.
  EXPECT_NEAR(v[2].color.x, 0.5f, 1e-5f) << "the middle point is halfway along";
  // Out-of-range writes are ignored; a line of one point draws nothing.
  line->SetPosition(7, {1, 1, 1});
  EXPECT_EQ(line->GetPosition(7), Vec3(0.0f));
  line->SetPositionCount(1);
  v.clear();
  line->AppendQuads(camera, v);
  EXPECT_TRUE(v.empty());
}

TEST_F(RenderComponents, LineInLocalSpaceFollowsItsNode) {
  Node* n = MakeNode("gauge");
  n->SetPosition({5, 1, 0});
  n->SetEulerAngles({0, 90, 0});
  LineRenderer* line = n->AddComponent<LineRenderer>();
  line->useWorldSpace = false;
  // Only the second point is set: a new line already has two, and the first stays at the node's
  // origin.
  line->SetPosition(1, {0, 0, 4});
  auto pts = line->WorldPositions();
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_NEAR(pts[0].x, 5.0f, 1e-5f);
  // Local +z turned 90 degrees about y is world +x.
  EXPECT_NEAR(pts[1].x, 9.0f, 1e-4f);
  EXPECT_NEAR(pts[1].y, 1.0f, 1e-4f);
}

TEST_F(RenderComponents, SpriteLiesInItsNodePlaneScaledByTheNode) {
  Node* n = MakeNode("ring");
  n->SetPosition({0, 0.1f, 0});
  n->SetEulerAngles({90, 0, 0});  // lying on the floor
  n->SetLocalScale({15, 15, 15});
  SpriteRenderer* s = n->AddComponent<SpriteRenderer>();
  s->shape = SpriteShape::Ring;
  std::vector<QuadVertex> v;
  s->AppendQuad(glm::mat4(1.0f), v);
  ASSERT_EQ(v.size(), 4u);
  for (auto& q : v) {
    EXPECT_NEAR(q.position.y, 0.1f, 1e-4f);
    // The sprite's quad reaches 0.5 from its centre on each side, and a scale of 15 makes that
    // 7.5.
    EXPECT_NEAR(std::abs(q.position.x), 7.5f, 1e-4f);
    EXPECT_NEAR(std::abs(q.position.z), 7.5f, 1e-4f);
    EXPECT_EQ(q.shape.x, 2.0f);
  }
}

TEST_F(RenderComponents, DecalTakesOnlyTrianglesInsideItsBoxFacingIt) {
  // A wall facing -z at z = 10, a floor below; the decal projects along +z onto the wall.
  MeshData wall = Primitives::Plane(20, 20, 10);
  // Plane lies flat and faces up; turned by -90 degrees about x it faces -z. Its middle is at y =
  // 10, so it covers y from 0 to 20.
  glm::mat4 wallToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0, 10, 10)) *
                          glm::mat4_cast(QuatFromEuler({-90, 0, 0}));
  MeshData floor = Primitives::Plane(40, 40, 4);
  Node* n = MakeNode("crack");
  n->SetPosition({0, 10, 9});
  Decal* d = n->AddComponent<Decal>();
  d->size = {4, 4, 2};
  // The floor lies at y = 0, far below a box 4 high placed at y = 10, and it faces up, across the
  // direction of projection. None of its triangles may turn up in the result.
  std::vector<Decal::Receiver> receivers{{&wall, wallToWorld, 1}, {&floor, glm::mat4(1.0f), 2}};
  const auto& geo = d->Geometry(receivers);
  ASSERT_FALSE(geo.empty());
  // The result is a plain list of triangles, three vertices each, even where the box cuts a wall
  // triangle into another shape.
  EXPECT_EQ(geo.size() % 3, 0u);
  for (auto& v : geo) {
    EXPECT_NEAR(v.position.z, 10.0f, 1e-3f) << "only the wall";
    EXPECT_LT(std::abs(v.local.x), 1.0f);
    EXPECT_LT(std::abs(v.local.y), 1.0f);
  }
  // The wall's 2x2-unit cells under a 4x4 box: 3x3 cells at most (18 triangles).
  EXPECT_LE(geo.size(), 18u * 3);
  // Moving the projector rebuilds; moving it off the wall leaves nothing.
  n->SetPosition({0, 30, 9});
  // The wall ends at y = 20, while the box around y = 30 reaches down only to 28.
  EXPECT_TRUE(d->Geometry(receivers).empty());
}

TEST_F(RenderComponents, RendererMaterialIsCopiedOnFirstOwnUse) {
  auto shared = std::make_shared<Material>(Color(0.2f, 0.4f, 0.6f, 1));
  MeshRenderer* a = MakeNode("a")->AddComponent<MeshRenderer>(Mesh::Create(Primitives::Box({1, 1, 1})), shared);
  MeshRenderer* b = MakeNode("b")->AddComponent<MeshRenderer>(Mesh::Create(Primitives::Box({1, 1, 1})), shared);
  // GetMaterial gives a a copy of its own, which GetSharedMaterial on a then returns as well. b
  // and shared still use the first material, so their alpha stays 1.
  a->GetMaterial()->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(a->GetSharedMaterial()->color.a, 0.5f);
  EXPECT_FLOAT_EQ(b->GetSharedMaterial()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
  auto fade = shared->Copy();
  fade->renderMode = RenderMode::Fade;
  EXPECT_TRUE(fade->IsTransparent());
  EXPECT_FALSE(shared->IsTransparent());
  EXPECT_EQ(fade->LookKey(), shared->LookKey()) << "blend mode and colour are not part of the look";
  fade->pattern = SurfacePattern::Planks;
  EXPECT_NE(fade->LookKey(), shared->LookKey());
  b->GetNode()->SetPosition({3, 0, 0});
  Bounds wb = b->GetWorldBounds();
  // The box reaches 0.5 from its centre, so at x = 3 its lower bound is 2.5.
  EXPECT_NEAR(wb.min.x, 2.5f, 1e-5f);
}

TEST(QualitySettings, LevelsClampAndSwitchFeatures) {
  // set is the level asked for and got the one expected after clamping to 0..2: -3 becomes 0 and 9
  // becomes 2. The remaining fields are the features expected at that level.
  struct Row {
    int set, got;
    bool pixelLight, shadows;
    int filter;
    bool smoothEdges;
  };
  for (Row r : {Row{0, 0, false, false, 1, false}, Row{1, 1, true, true, 1, false}, Row{2, 2, true, true, 2, true},
                Row{-3, 0, false, false, 1, false}, Row{9, 2, true, true, 2, true}}) {
    QualitySettings::SetQualityLevel(r.set);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), r.got);
    EXPECT_EQ(QualitySettings::PixelLighting(), r.pixelLight);
    EXPECT_EQ(QualitySettings::ShadowsEnabled(), r.shadows);
    EXPECT_EQ(QualitySettings::ShadowFilterSize(), r.filter);
    EXPECT_EQ(QualitySettings::SmoothEdges(), r.smoothEdges);
  }
  EXPECT_EQ(QualitySettings::LevelName(0), "Low");
  // Names are not clamped as levels are: 3 gives an empty name, not that of level 2.
  EXPECT_EQ(QualitySettings::LevelName(3), "");
  // The level is shared by the whole process, so later tests would otherwise run at the last row's
  // level, 2.
  QualitySettings::SetQualityLevel(0);
}

}  // namespace
