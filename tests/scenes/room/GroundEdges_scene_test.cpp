// A ball rolled from the floor at every open side of every ground in the shipped rooms goes over the
// edge and on, slow or fast: no rug, mat or flour patch stops it at its edge.
#include <sstream>
#include <string>

#include "RoomTestSupport.h"
#include "platform/core/AssetFolder.h"
#include "scenes/room/BallTraps.h"
#include "scenes/room/RoomLoader.h"
#include "scenes/room/RoomSchema.h"
#include "scenes/schema/TextFile.h"
#include "support/ShippedHoles.h"

using roomtest::RoomFixture;

namespace {

class GroundEdgeRolls : public RoomFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(GroundEdgeRolls, ABallRolledOntoEachGroundGoesOverItsEdgeAtAnyPace) {
  const std::string file = kr::AssetFolder::File(std::string("rooms/") + GetParam() + ".json").string();
  std::string text, error;
  ASSERT_TRUE(schema::ReadTextFile(file, "room", text, error)) << error;
  room::RoomDesc desc;
  room::SchemaErrors errors(file);
  ASSERT_TRUE(room::RoomSchema::Read(text, desc, errors)) << errors.Text();
  RoomInfo info;
  ASSERT_TRUE(LoadRoomText(*scene, text, file, info, error)) << error;

  int rolled = 0;
  for (const room::GroundEdge& edge : room::BallTraps::GroundEdges(desc)) {
    if (edge.step <= 0.001f) continue;  // level with the floor: nothing to go over
    const kr::Vec2 in = -edge.outward;
    const float floor = edge.top - edge.step;
    for (float speed : {40.0f, 80.0f, 127.0f}) {
      const kr::Vec2 start = edge.point + edge.outward * 1.0f;
      kr::Rigidbody* ball = AddBall({start.x, floor + 0.5f, start.y});
      Steps(1);
      ball->SetVelocity({in.x * speed, 0, in.y * speed});
      // A putt of four units or more (a putt leaves at its length times the root of gravity): past the
      // edge by a ball width, still rolling on.
      bool over = false;
      float pace = 0;
      for (int i = 0; i < 150 && !over; ++i) {
        kr::Physics::Step(0.02f);
        const kr::Vec3 p = ball->GetPosition();
        if (glm::dot(kr::Vec2(p.x, p.z) - edge.point, in) > 1.0f) {
          over = true;
          const kr::Vec3 v = ball->GetVelocity();
          pace = glm::length(kr::Vec2(v.x, v.z));
        }
      }
      std::ostringstream where;
      where << GetParam() << ": " << edge.object->name << " at (" << edge.point.x << ", " << edge.point.y << "), "
            << edge.step << " high, rolled onto at " << speed;
      EXPECT_TRUE(over) << where.str() << " stopped at the edge, at " << ball->GetPosition().x << ", "
                        << ball->GetPosition().z;
      if (over) {
        EXPECT_GT(pace, 0.3f * speed) << where.str() << " crossed but was all but stopped";
      }
      kr::Node::Destroy(ball->GetNode());
      kr::Engine::Get().FlushDestroyed();
      ++rolled;
    }
  }
  EXPECT_GT(rolled, 0) << GetParam() << " has no ground a ball rolls onto from the floor";
}

INSTANTIATE_TEST_SUITE_P(Shipped, GroundEdgeRolls, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

}  // namespace
