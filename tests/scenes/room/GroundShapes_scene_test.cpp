// Every shape a ground may take is read by the ball's short ground ray wherever the ball comes to rest on it,
// and a board ramp takes a rolling ball up onto the mat it leads to.
#include <cmath>

#include "RoomTestSupport.h"
#include "scenes/room/RoomLoader.h"

using roomtest::RoomFixture;

namespace {

class GroundShapes : public RoomFixture {};

TEST_F(GroundShapes, TheBallReadsEveryGroundShapeWhereItRests) {
  struct Case {
    const char* object;  // one room object, centred at x = 40
    const char* tag;
    float top;  // height of its face at the centre
  } cases[] = {
      {R"({"name": "G", "shape": "box", "position": [40, 1, 0], "size": [20, 2, 16], "ground": "rough"})", "Soft", 2},
      {R"({"name": "G", "shape": "roundedBox", "position": [40, 1, 0], "size": [20, 2, 16], "radius": 0.4, "ground": "bunker"})",
       "Sink", 2},
      {R"({"name": "G", "shape": "plane", "position": [40, 0.05, 0], "size": [20, 16], "ground": "green"})", "Green",
       0.05f},
      {R"({"name": "G", "shape": "wedge", "position": [40, 1.5, 0], "size": [20, 3, 16], "ground": "green"})", "Green",
       1.5f},
      {R"({"name": "G", "shape": "wedge", "position": [40, 1, 0], "rotation": [0, 90, 0], "size": [16, 2, 20], "ground": "rough"})",
       "Soft", 1},
  };
  const std::string floor =
      R"({"name": "Floor", "shape": "box", "position": [0, -2, 0], "size": [400, 4, 400], "ground": "fairway"})";
  for (const Case& c : cases) {
    scene = std::make_unique<kr::Scene>("shapes");
    kr::Physics::Reset();
    RoomInfo info;
    std::string error;
    ASSERT_TRUE(LoadRoomText(*scene, roomtest::RoomText(floor + ",\n" + c.object), "shapes.json", info, error))
        << error;
    // Dropped at the centre and near the sides; on a slope the ball is held still where it lands.
    for (kr::Vec2 at : {kr::Vec2(0, 0), kr::Vec2(8, 6), kr::Vec2(-8.5f, -6.5f), kr::Vec2(3, -7)}) {
      kr::Rigidbody* ball = AddBall({40 + at.x, c.top + 3, at.y});
      for (int i = 0; i < 50; ++i) {
        Steps(1);
        if (i > 25) ball->SetVelocity(kr::Vec3(0.0f));
      }
      std::string tag;
      EXPECT_TRUE(Grounded(ball, &tag)) << c.object << " at " << at.x << ", " << at.y;
      EXPECT_EQ(tag, c.tag) << c.object << " at " << at.x << ", " << at.y;
      kr::Node::Destroy(ball->GetNode());
      kr::Engine::Get().FlushDestroyed();
    }
  }
}

TEST_F(GroundShapes, ARampTakesARollingBallUpOntoTheMat) {
  const std::string objects = R"(
    {"name": "Floor", "shape": "box", "position": [0, -2, 0], "size": [400, 4, 400], "ground": "fairway"},
    {"name": "Mat", "shape": "box", "position": [0, 0.75, 40], "size": [30, 1.5, 20], "ground": "green"},
    {"name": "Ramp", "shape": "wedge", "position": [0, 0.75, 26], "size": [30, 1.5, 8], "ground": "fairway"})";
  RoomInfo info;
  std::string error;
  ASSERT_TRUE(LoadRoomText(*scene, roomtest::RoomText(objects), "ramp.json", info, error)) << error;
  kr::Rigidbody* ball = AddBall({0, 0.5f, 12});
  Steps(3);
  ball->SetVelocity({0, 0, 60});
  ASSERT_TRUE(RunUntilRest(ball, 10));
  std::string tag;
  ASSERT_TRUE(Grounded(ball, &tag));
  EXPECT_EQ(tag, "Green");
  EXPECT_GT(ball->GetPosition().z, 30.5f) << "the ball stopped before the mat";
  EXPECT_NEAR(ball->GetPosition().y, 2.0f, 0.02f);
}

}  // namespace
