// How each ground holds the ball: roll-out order, putts that stop where aimed, shots that keep their
// length off every ground, and a pond that keeps the ball on its water.
#include <cmath>
#include <string>

#include "RoomTestSupport.h"
#include "scenes/room/RoomLoader.h"

using roomtest::RoomFixture;

namespace {

// The hole's launch speed for a target `d` away and `y` below the launch point, at angle `a` (radians).
float LaunchSpeed(float d, float y, float g, float a) {
  return d * std::sqrt(g) * std::sqrt(1 / std::cos(a)) / std::sqrt(2 * d * std::sin(a) + 2 * y * std::cos(a));
}

class SurfaceFeel : public RoomFixture {
 protected:
  // A room whose floor is one ground (optionally with a named surface); the ball rests on it at the tee.
  kr::Rigidbody* FloorRoom(const std::string& ground, float gravity, const std::string& surface = "") {
    scene = std::make_unique<kr::Scene>("feel");
    kr::Physics::Reset();
    RoomInfo info;
    std::string error;
    std::string floor =
        R"({"name": "Floor", "shape": "box", "position": [0, -1, 0], "size": [400, 2, 400], "ground": ")" + ground +
        "\"" + (surface.empty() ? "" : ", \"surface\": \"" + surface + "\"") + "}";
    EXPECT_TRUE(LoadRoomText(*scene, roomtest::RoomText(floor, "", gravity), "feel.json", info, error)) << error;
    kr::Rigidbody* ball = AddBall({0, 0.5f, 0});
    Steps(5);
    return ball;
  }

  // Pushes the resting ball along +x at `angle` degrees and returns where it came to rest.
  float Launch(kr::Rigidbody* ball, float speed, float angle) {
    const float a = angle * kr::kDeg2Rad;
    ball->SetVelocity({speed * std::cos(a), speed * std::sin(a), 0});
    EXPECT_TRUE(RunUntilRest(ball, 30)) << "the ball never came to rest";
    return ball->GetPosition().x;
  }
};

TEST_F(SurfaceFeel, TheSamePushRollsFarthestOnTheGreenAndLeastInTheBunker) {
  // Roll-out pace: what a ball has left once it has landed. Each fairway surface a room may use counts.
  struct Ground {
    const char* ground;
    const char* surface;
  };
  const Ground order[] = {{"green", ""},         {"fairway", "wood"}, {"fairway", "tile"},
                          {"fairway", "carpet"}, {"rough", ""},       {"bunker", ""}};
  for (float push : {3.0f, 6.0f, 10.0f}) {
    float distance[6];
    for (int i = 0; i < 6; ++i) distance[i] = Launch(FloorRoom(order[i].ground, 80, order[i].surface), push, 0);
    for (int fairway = 1; fairway <= 3; ++fairway) {
      EXPECT_GT(distance[0], distance[fairway]) << "push " << push << ": green against " << order[fairway].surface;
      EXPECT_GT(distance[fairway], distance[4])
          << "push " << push << ": " << order[fairway].surface << " against rough";
    }
    EXPECT_GT(distance[4], distance[5]) << "push " << push << ": rough against bunker";
    EXPECT_LT(distance[5], 0.1f) << "push " << push << ": the bunker should hold the ball where it is";
  }
}

TEST_F(SurfaceFeel, APuttStopsNearWhereItWasAimedInEveryGravity) {
  // On the green the hole launches level at distance × √gravity; the mat's drag must turn that back
  // into the distance, whatever gravity the room has.
  for (float g : {50.0f, 80.0f, 130.0f})
    for (float aimed : {3.0f, 8.0f, 14.0f}) {
      float rolled = Launch(FloorRoom("green", g), aimed * std::sqrt(g), 0);
      EXPECT_NEAR(rolled, aimed, 0.2f * aimed + 0.5f) << "gravity " << g << ", aimed " << aimed;
    }
}

TEST_F(SurfaceFeel, AShotKeepsItsLengthOffEveryGroundAndRollsOutByItsGround) {
  // A 100-unit shot at 40 degrees, played from and landing on the same ground: where it ends.
  struct Case {
    const char* ground;
    const char* surface;
    float least, most;
  } cases[] = {
      {"fairway", "wood", 97, 125}, {"fairway", "tile", 97, 125}, {"fairway", "carpet", 97, 115},
      {"rough", "", 95, 105},       {"bunker", "", 95, 102},
  };
  for (const Case& c : cases) {
    float ended = Launch(FloorRoom(c.ground, 80, c.surface), LaunchSpeed(100, 0.5f, 80, 40 * kr::kDeg2Rad), 40);
    EXPECT_GE(ended, c.least) << c.ground << " " << c.surface << ": the shot lost length leaving the ground";
    EXPECT_LE(ended, c.most) << c.ground << " " << c.surface << ": rolled too far after landing";
  }
}

TEST_F(SurfaceFeel, ABallInThePondEndsOnItsWaterSurface) {
  const std::string tank = R"(
    {"name": "Floor", "shape": "box", "position": [0, -1, 0], "size": [400, 2, 400], "ground": "fairway"},
    {"name": "Tank", "shape": "group", "position": [40, 0, 0], "children": [
      {"name": "Bed", "shape": "box", "position": [0, 0.5, 0], "size": [20, 1, 14], "ground": "water"},
      {"name": "Water", "shape": "box", "position": [0, 3, 0], "size": [20, 4, 14], "ground": "water",
       "collider": "none", "color": [0.3, 0.6, 0.9, 0.5]},
      {"name": "GlassL", "shape": "box", "position": [-10.5, 2.5, 0], "size": [1, 5, 15], "layer": 9, "surface": "glass"},
      {"name": "GlassR", "shape": "box", "position": [10.5, 2.5, 0], "size": [1, 5, 15], "layer": 9, "surface": "glass"},
      {"name": "GlassF", "shape": "box", "position": [0, 2.5, -7.5], "size": [20, 5, 1], "layer": 9, "surface": "glass"},
      {"name": "GlassB", "shape": "box", "position": [0, 2.5, 7.5], "size": [20, 5, 1], "layer": 9, "surface": "glass"}]})";
  RoomInfo info;
  std::string error;
  ASSERT_TRUE(LoadRoomText(*scene, roomtest::RoomText(tank), "pond.json", info, error)) << error;

  // Dropped in from above, and shot in from the tee.
  for (bool shot : {false, true}) {
    kr::Rigidbody* ball = AddBall(shot ? kr::Vec3(0, 0.5f, 0) : kr::Vec3(40, 12, 2));
    Steps(2);
    if (shot)
      ball->SetVelocity(LaunchSpeed(40, -0.5f, 80, 50 * kr::kDeg2Rad) *
                        kr::Vec3(std::cos(50 * kr::kDeg2Rad), std::sin(50 * kr::kDeg2Rad), 0));
    ASSERT_TRUE(RunUntilRest(ball, 20)) << (shot ? "shot" : "dropped");
    std::string tag;
    ASSERT_TRUE(Grounded(ball, &tag));
    EXPECT_EQ(tag, "Water") << (shot ? "shot" : "dropped") << " ball at x " << ball->GetPosition().x;
    EXPECT_NEAR(ball->GetPosition().x, 40, 9.5f);
    kr::Node::Destroy(ball->GetNode());
    kr::Engine::Get().FlushDestroyed();
  }
}

}  // namespace
