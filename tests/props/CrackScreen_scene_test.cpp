// A screen cracks where it is hit, by the ball or anything else, one crack per contact at the
// screen's depth, turned at random and sharing one material; a hole reset makes it whole.
#include "props/CrackScreen.h"

#include <cmath>
#include <set>

#include "platform/render/Decal.h"
#include "props/ReactiveRoom.h"

using kr::Vec3;
using reactivetest::ReactiveRoom;

namespace {

class Cracks : public ReactiveRoom {
 protected:
  void SetUp() override {
    ReactiveRoom::SetUp();
    LoadDen();
    screen = Find("Television/Screen");
    ASSERT_NE(screen, nullptr);
    crack = screen->GetComponent<CrackScreen>();
    ASSERT_NE(crack, nullptr);
  }
  kr::Node* screen = nullptr;
  CrackScreen* crack = nullptr;
};

}  // namespace

TEST_F(Cracks, EachHitLeavesOneCrackWhereItLandedOnTheScreensFace) {
  kr::Node* tmpl = screen->GetChild(0);
  ASSERT_FALSE(tmpl->activeSelf()) << "the template stays hidden";
  // The screen's face looks toward -z at z 17.5, from x 32 to 48 and y 12 to 22.
  struct Hit {
    float x, y;
    bool ball;
  } hits[] = {{36, 19, true}, {45, 15, true}, {40, 17, false}};
  std::set<float> turns;
  for (const Hit& h : hits) {
    SCOPED_TRACE(testing::Message() << h.x << ", " << h.y << (h.ball ? " ball" : " block"));
    size_t before = crack->cracks.size();
    Vec3 from(h.x, h.y, 12);
    kr::Rigidbody* block = nullptr;
    if (h.ball)
      Throw(from, Vec3(0, 0, 60));
    else
      block = Block(from, Vec3(0, 0, 60));
    ASSERT_TRUE(Until([&] { return crack->cracks.size() > before; }, 1.0f));
    ASSERT_EQ(crack->cracks.size(), before + 1) << "one crack per contact";
    kr::Node* c = crack->cracks.back().Get();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
    Vec3 at = c->GetPosition();
    // Thrown flat from 5.5 away, it falls less than half a unit before it lands; the block meets the
    // face with a corner first, half a unit off its middle.
    float slack = h.ball ? 0.0f : 0.75f;
    EXPECT_NEAR(at.x, h.x, 0.3f + slack);
    EXPECT_NEAR(at.y, h.y - 0.2f, 0.5f + slack);
    EXPECT_FLOAT_EQ(c->GetLocalPosition().z, tmpl->GetLocalPosition().z) << "every crack at the template's depth";
    auto* decal = c->GetComponent<kr::Decal>();
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->material, crack->material) << "one material for every crack of a screen";
    turns.insert(std::round(c->GetLocalEulerAngles().z * 10.0f));
    if (block) kr::Node::Destroy(block->GetNode());
    Frames(2);
  }
  ASSERT_TRUE(crack->material);
  EXPECT_EQ(crack->material->name, "Over");
  EXPECT_EQ(crack->material->color, crack->crackOverColor);
  EXPECT_EQ(turns.size(), std::size(hits)) << "each crack turned its own way";
}

TEST_F(Cracks, AHoleResetTakesEveryCrackAwayAndKeepsTheMaterialForLaterOnes) {
  for (float x : {35.0f, 43.0f}) {
    size_t before = crack->cracks.size();
    Throw(Vec3(x, 17, 12), Vec3(0, 0, 60));
    ASSERT_TRUE(Until([&] { return crack->cracks.size() > before; }, 1.0f));
  }
  std::vector<kr::Ref<kr::Node>> made = crack->cracks;
  auto material = crack->material;
  gc->ResetProg();
  Frames(1);
  EXPECT_TRUE(crack->cracks.empty());
  for (auto& c : made) EXPECT_FALSE(c.Alive());
  ASSERT_EQ(screen->ChildCount(), 1u) << "only the template is left";
  EXPECT_FALSE(screen->GetChild(0)->activeSelf());
  EXPECT_EQ(crack->material, material);

  Throw(Vec3(40, 17, 12), Vec3(0, 0, 60));
  ASSERT_TRUE(Until([&] { return !crack->cracks.empty(); }, 1.0f));
  EXPECT_EQ(crack->cracks.back()->GetComponent<kr::Decal>()->material, material);
}

TEST(CrackScreenAlone, AScreenWithoutATemplateSaysSoOnceAndStaysWhole) {
  kr::Engine::Get().Reset();
  std::vector<std::string> errors;
  int token = kr::Log::Subscribe([&](const std::string& m, const std::string&, kr::LogType t) {
    if (t == kr::LogType::Error) errors.push_back(m);
  });
  kr::Scene scene("crack");
  kr::Node* n = scene.CreateNode("Tv");
  n->CreateChild("NotADecal");
  auto* c = n->AddComponent<CrackScreen>();
  EXPECT_EQ(c->CrackAt(Vec3(0.0f)), nullptr);
  EXPECT_EQ(c->CrackAt(Vec3(1.0f)), nullptr);
  kr::Log::Unsubscribe(token);
  EXPECT_TRUE(c->cracks.empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'Tv'"), std::string::npos) << errors[0];
  kr::Engine::Get().Reset();
}
