// The cup's hole through green and floor: a ball rolled at it drops in, one rolled past it runs true.
#include <cmath>

#include "RoomTestSupport.h"
#include "platform/physics/RaycastHit.h"
#include "scenes/room/RoomLoader.h"

using roomtest::RoomFixture;

namespace {

// The test room's green mat, with the floor round it; the ball starts 12 units before the cup.
const char* kGreen = R"(
    {"name": "Floor", "shape": "box", "position": [0, -1, 0], "size": [400, 2, 400], "ground": "fairway"})";

class CupHole : public RoomFixture {
 protected:
  void SetUp() override {
    RoomFixture::SetUp();
    RoomInfo info;
    std::string error;
    ASSERT_TRUE(LoadRoomText(*scene, roomtest::RoomText(kGreen), "cup.json", info, error)) << error;
    cup = info.cupPosition;
  }
  kr::Rigidbody* BallBeforeTheCup(float sideways) { return AddBall(cup + kr::Vec3(-12, 0.5f, sideways)); }
  kr::Vec3 cup;
};

// The hole's level putt: distance × √gravity.
float Putt(float aimed) {
  return aimed * std::sqrt(80.0f);
}

TEST_F(CupHole, APuttAimedAtTheCupOrJustPastItDropsThroughTheGreenAndTheFloor) {
  for (float aimed : {12.0f, 13.0f, 14.5f}) {
    kr::Rigidbody* ball = BallBeforeTheCup(0);
    Steps(3);
    ball->SetVelocity({Putt(aimed), 0, 0});
    float lowest = 1e9f;
    for (int i = 0; i < 200; ++i) {
      Steps(1);
      lowest = std::min(lowest, ball->GetPosition().y);
    }
    EXPECT_LT(lowest, cup.y - 2.5f) << "aimed " << aimed << ": the ball did not go down the hole";
    kr::Node::Destroy(ball->GetNode());
    kr::Engine::Get().FlushDestroyed();
  }
}

TEST_F(CupHole, APuttThatMissesTheCupRunsOnNearlyStraightAndLevel) {
  // The surface round the hole is built in pieces; their seams may nudge a ball, but only a little.
  for (float sideways : {2.5f, 4.0f, -6.0f})
    for (float aimed : {13.0f, 15.0f}) {
      kr::Rigidbody* ball = BallBeforeTheCup(sideways);
      Steps(3);
      ball->SetVelocity({Putt(aimed), 0, 0});
      float highest = -1e9f, widest = 0;
      for (int i = 0; i < 60; ++i) {
        Steps(1);
        highest = std::max(highest, ball->GetPosition().y);
        widest = std::max(widest, std::abs(ball->GetPosition().z - (cup.z + sideways)));
      }
      EXPECT_GT(ball->GetPosition().x, cup.x) << "passing " << sideways << ", aimed " << aimed;
      EXPECT_LT(highest, cup.y + 0.5f + 0.25f) << "passing " << sideways << ", aimed " << aimed << ": the ball hopped";
      EXPECT_LT(widest, 0.3f) << "passing " << sideways << ", aimed " << aimed << ": the ball was turned aside";
      kr::Node::Destroy(ball->GetNode());
      kr::Engine::Get().FlushDestroyed();
    }
}

TEST_F(CupHole, RaysFindTheGreenAllAroundTheCupAndNothingInIt) {
  kr::RaycastHit hit;
  for (int i = 0; i < 12; ++i) {
    float a = i * 30 * kr::kDeg2Rad;
    kr::Vec3 from = cup + kr::Vec3(std::cos(a) * 1.7f, 10, std::sin(a) * 1.7f);
    ASSERT_TRUE(kr::Physics::Raycast(from, {0, -1, 0}, hit, 20)) << "direction " << i;
    EXPECT_EQ(hit.node->tag, "Green");
    EXPECT_NEAR(hit.point.y, cup.y, 1e-3f);
  }
  EXPECT_FALSE(kr::Physics::Raycast(cup + kr::Vec3(0, 10, 0), {0, -1, 0}, hit, 20)) << "hit " << hit.node->name;
}

}  // namespace
