// The rooms of course one as shipped: each loads and builds, stands the tee on fairway and the cup on its green,
// keeps the ball inside and carries every ground. (Whether they can be holed is the golfer's test, in hole/.)
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "RoomTestSupport.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/room/RoomLoader.h"
#include "support/ShippedHoles.h"

using roomtest::RoomFixture;

namespace {

constexpr uint32_t kGroundMask = (1u << 3) | (1u << 6) | (1u << 8);
class ShippedRooms : public RoomFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  RoomInfo Load() {
    RoomInfo info;
    std::string error;
    EXPECT_TRUE(LoadRoom(*scene, GetParam(), info, error)) << error;
    return info;
  }

  // The first node whose name starts with `prefix` that a ray meets, looking past everything else.
  static kr::Node* FirstAlong(kr::Vec3 from, kr::Vec3 dir, float range, const std::string& prefix, float& distance) {
    float travelled = 0;
    for (int guard = 0; guard < 50 && travelled < range; ++guard) {
      kr::RaycastHit hit;
      if (!kr::Physics::Raycast(from, dir, hit, range - travelled)) return nullptr;
      travelled += hit.distance;
      if (hit.node->name.rfind(prefix, 0) == 0) {
        distance = travelled;
        return hit.node;
      }
      from = hit.point + dir * 0.05f;
      travelled += 0.05f;
    }
    return nullptr;
  }
};

void CollectTags(kr::Node* n, std::vector<std::string>& problems, std::vector<std::string>& tags) {
  const bool groundLayer = n->layer == 3 || n->layer == 6 || n->layer == 8;
  if (!n->tag.empty()) {
    tags.push_back(n->tag);
    if (!groundLayer)
      problems.push_back(n->name + " is tagged " + n->tag + " but on layer " + std::to_string(n->layer));
  } else if (groundLayer || n->layer == 7) {
    problems.push_back(n->name + " has no ground but is on layer " + std::to_string(n->layer));
  }
  for (size_t i = 0; i < n->ChildCount(); ++i) CollectTags(n->GetChild(i), problems, tags);
}

TEST_P(ShippedRooms, EachBuildsWithEveryGroundOnAGroundLayerAndASaneDrawCount) {
  {
    const char* name = GetParam();
    RoomInfo info = Load();
    ASSERT_NE(info.root, nullptr) << name;
    EXPECT_EQ(info.root->name, "Room");
    std::vector<std::string> problems, tags;
    CollectTags(info.root, problems, tags);
    EXPECT_TRUE(problems.empty()) << name << ": " << problems.front();
    for (const char* tag : {"Normal", "Green", "Soft", "Sink", "Water"})
      EXPECT_NE(std::find(tags.begin(), tags.end(), tag), tags.end()) << name << " has no " << tag << " ground";
    EXPECT_LE(info.root->GetComponentsInChildren<kr::MeshRenderer>(true).size(), 100u) << name;
    EXPECT_GE(info.gravity, 50);
    EXPECT_LE(info.gravity, 130);
  }
}

TEST_P(ShippedRooms, TheTeeStandsClearOnFairwayAndTheCupSitsInItsGreenAtAFairDistance) {
  {
    const char* name = GetParam();
    RoomInfo info = Load();
    ASSERT_NE(info.root, nullptr);
    kr::RaycastHit hit;
    ASSERT_TRUE(kr::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, kGroundMask, hit)) << name;
    EXPECT_EQ(hit.node->tag, "Normal") << name;
    EXPECT_NEAR(hit.point.y, 0, 0.01f) << name;
    // Nothing of the room crowds the ball on the tee: it settles where it was put.
    kr::Rigidbody* ball = AddBall({0, 0.5f, 0});
    Steps(25);
    EXPECT_LT(glm::length(ball->GetPosition() - kr::Vec3(0, 0.5f, 0)), 0.02f) << name;

    const kr::Vec3 cup = info.cupPosition;
    for (int i = 0; i < 16; ++i) {
      float a = i * 22.5f * kr::kDeg2Rad;
      kr::Vec3 rim = cup + kr::Vec3(std::cos(a), 0, std::sin(a)) * (info.cupRadius + 0.4f);
      ASSERT_TRUE(kr::Physics::Raycast(rim + kr::Vec3(0, 20, 0), {0, -1, 0}, 40, kGroundMask, hit)) << name;
      EXPECT_EQ(hit.node->tag, "Green") << name << " beside the cup, direction " << i;
      EXPECT_NEAR(hit.point.y, cup.y, 0.01f) << name;
    }
    // Down the middle a ray falls into the hole, past where the cup's bottom goes.
    bool blocked = kr::Physics::Raycast(cup + kr::Vec3(0, 20, 0), kr::Vec3(0, -1, 0), hit, 20 + info.cupDepth - 0.05f);
    EXPECT_FALSE(blocked) << name << ": " << (blocked ? hit.node->name : "") << " fills the cup's hole";
    const float distance = glm::length(kr::Vec2(cup.x, cup.z));
    EXPECT_GE(distance, 120) << name;
    EXPECT_LE(distance, 260) << name;
    EXPECT_GE(info.cupRadius, 1.2f);
    EXPECT_LE(info.cupRadius, 1.6f);
  }
}

TEST_P(ShippedRooms, WallsAndCeilingCloseTheRoomRoundTheTee) {
  {
    const char* name = GetParam();
    ASSERT_NE(Load().root, nullptr);
    for (float height : {1.0f, 20.0f, 55.0f})
      for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f * kr::kDeg2Rad;
        float distance = 0;
        kr::Node* wall = FirstAlong({0, height, 0}, {std::sin(a), 0, std::cos(a)}, 400, "Wall", distance);
        EXPECT_NE(wall, nullptr) << name << ": no wall at height " << height << ", direction " << i;
      }
    float distance = 0;
    EXPECT_NE(FirstAlong({0, 1, 0}, {0, 1, 0}, 400, "Ceiling", distance), nullptr) << name;
  }
}

// The hole's launch: speed for a target `d` away and `y` below the ball's centre at angle `a` (radians).
float LaunchSpeed(float d, float y, float g, float a) {
  return d * std::sqrt(g) * std::sqrt(1 / std::cos(a)) / std::sqrt(2 * d * std::sin(a) + 2 * y * std::cos(a));
}

TEST_P(ShippedRooms, AFullShotInAnyDirectionStaysInTheRoom) {
  {
    const char* name = GetParam();
    RoomInfo info = Load();
    ASSERT_NE(info.root, nullptr);
    kr::Node* left = info.root->Find("WallLeft");
    kr::Node* right = info.root->Find("WallRight");
    kr::Node* front = info.root->Find("WallFront");
    kr::Node* back = info.root->Find("WallBack");
    ASSERT_TRUE(left && right && front && back) << name;
    // The longest shots the slider allows: 150 at 40 degrees, 100 at 80.
    for (auto [reach, angle] : {std::pair{150.0f, 40.0f}, std::pair{100.0f, 80.0f}})
      for (int i = 0; i < 16; ++i) {
        float a = i * 22.5f * kr::kDeg2Rad, up = angle * kr::kDeg2Rad;
        kr::Rigidbody* ball = AddBall({0, 0.5f, 0});
        Steps(2);
        float v = LaunchSpeed(reach, 0.5f, info.gravity, up);
        ball->SetVelocity(v * kr::Vec3(std::sin(a) * std::cos(up), std::sin(up), std::cos(a) * std::cos(up)));
        Steps(250);
        kr::Vec3 p = ball->GetPosition();
        EXPECT_TRUE(p.x > left->GetPosition().x && p.x < right->GetPosition().x && p.z > front->GetPosition().z &&
                    p.z < back->GetPosition().z && p.y > -0.5f && p.y < 61)
            << name << ": a shot at " << angle << " degrees, direction " << i << " ended at (" << p.x << ", " << p.y
            << ", " << p.z << ")";
        kr::Node::Destroy(ball->GetNode());
        kr::Engine::Get().FlushDestroyed();
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedRooms, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

}  // namespace
