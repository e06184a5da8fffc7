// The follow camera stays in the room: inside the walls, below the ceiling, never inside furniture, and
// it gets there by sliding in along its line to the ball rather than jumping.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "hole/HoleTestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RaycastHit.h"
#include "support/ShippedHoles.h"

using kr::Vec3;

namespace {

struct RoomBox {
  Vec3 min{0.0f}, max{0.0f};
};

// Read from the room file itself: the walls' inner faces and the ceiling.
RoomBox ReadRoomBox(const std::string& scene) {
  std::ifstream in(std::string(KR_ASSET_DIR) + "/rooms/" + scene + ".json");
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str());
  Vec3 size(j["size"][0].get<float>(), j["size"][1].get<float>(), j["size"][2].get<float>());
  float cx = j.contains("center") ? j["center"][0].get<float>() : 0.0f;
  float cz = j.contains("center") ? j["center"][1].get<float>() : 0.0f;
  return {Vec3(cx - size.x / 2, 0, cz - size.z / 2), Vec3(cx + size.x / 2, size.y, cz + size.z / 2)};
}

// Everything a camera could be inside: all but the ball and the hole's markers.
constexpr uint32_t kSolids = ~((1u << Grounds::kBallLayer) | (1u << Grounds::kMarkerLayer));

class CameraInRoom : public holetest::HoleFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  void LoadRoom() {
    scene = GetParam();
    box = ReadRoomBox(scene);
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene(scene)) << scene;
    gc = GameController::In.Get();
    ASSERT_NE(gc, nullptr);
    ball = gc->ball.Get();
    Frames(2);
    gc->FinishStartCut();
    ASSERT_TRUE(UntilRest());
  }

  // The top of whatever is at (x, z).
  float GroundAt(float x, float z) {
    kr::RaycastHit hit;
    if (!kr::Physics::Raycast(Vec3(x, box.max.y - 0.5f, z), Vec3(0, -1, 0), box.max.y - box.min.y + 1, kSolids, hit))
      return -1;
    return hit.point.y;
  }
  // True when the way is floor or rug all along, with nothing overhead (the ball keeps its height).
  bool OnTheFloor(Vec3 from, Vec3 to) {
    for (float f = 0; f <= 1.0f; f += 0.02f) {
      Vec3 p = glm::mix(from, to, f);
      float y = GroundAt(p.x, p.z);
      if (y < -0.01f || y > 0.3f || kr::Physics::CheckSphere(Vec3(p.x, y + 2.5f, p.z), 1.5f, kSolids)) return false;
    }
    return true;
  }

  // The ball at rest on whatever is there at (x, z), still.
  void PutBall(float x, float z) {
    float y = GroundAt(x, z);
    ASSERT_GE(y, -0.01f) << x << "," << z;
    kr::Rigidbody* body = ball->GetNode()->GetComponent<kr::Rigidbody>();
    body->SetPosition(Vec3(x, y + 0.51f, z));
    body->SetVelocity(Vec3(0.0f));
    body->SetAngularVelocity(Vec3(0.0f));
  }

  void Aim(float heading, float height) {
    gc->transposer->headingBias = heading;
    gc->transposer->followOffset.y = height;
  }

  Vec3 CameraPos() const { return gc->mainCam->GetNode()->GetPosition(); }

  void ExpectInRoom(const std::string& where) {
    Vec3 c = CameraPos();
    const float eps = 1e-3f;
    for (int i = 0; i < 3; ++i) {
      ASSERT_GE(c[i], box.min[i] - eps) << scene << " " << where << ": axis " << i << " camera " << c.x << "," << c.y << "," << c.z;
      ASSERT_LE(c[i], box.max[i] + eps) << scene << " " << where << ": axis " << i << " camera " << c.x << "," << c.y << "," << c.z;
    }
    ASSERT_FALSE(kr::Physics::CheckSphere(c, 0.05f, kSolids))
        << scene << " " << where << ": camera inside a solid at " << c.x << "," << c.y << "," << c.z;
  }

  // Slides the ball from `from` to `to` (x, z) a little each frame and lets it rest there, checking the
  // camera every frame; returns the largest step the camera made from one frame to the next.
  float Approach(Vec3 from, Vec3 to, const std::string& where) {
    PutBall(from.x, from.z);
    gc->cam->Snap();
    Frames(1);
    Vec3 last = CameraPos();
    float largest = 0;
    const int frames = static_cast<int>(glm::length(to - from) / 0.3f) + 1;
    for (int i = 0; i <= frames + 90; ++i) {
      float f = std::min(1.0f, static_cast<float>(i) / frames);
      Vec3 p = glm::mix(from, to, f);
      PutBall(p.x, p.z);
      Frames(1);
      ExpectInRoom(where);
      if (HasFatalFailure()) return largest;
      float moved = glm::length(CameraPos() - last);
      if (moved > largest) {
        largest = moved;
        worst = "frame " + std::to_string(i) + ": ball at " + Text(BallPos()) + ", camera " + Text(last) + " to " +
                Text(CameraPos());
      }
      last = CameraPos();
    }
    return largest;
  }

  static std::string Text(const Vec3& v) {
    return std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z);
  }

  std::string scene;
  RoomBox box;
  std::string worst;  // where Approach saw its largest step
};

// The unchecked camera sits 20 behind the ball and moves about 0.3 a frame here; in-bounds it may move a
// little more while it is pulled in, never a jump.
constexpr float kLargestStep = 1.0f;

}  // namespace

TEST_P(CameraInRoom, PuttingTowardEachWallKeepsTheCameraInsideItAndItSlidesIn) {
  LoadRoom();
  const Vec3 mid = (box.min + box.max) * 0.5f;
  struct Wall {
    const char* name;
    Vec3 toward;    // from the middle of the room
    float heading;  // that puts the camera between the ball and the wall
  };
  const Wall walls[] = {{"left wall", {-1, 0, 0}, 90},
                        {"right wall", {1, 0, 0}, -90},
                        {"front wall", {0, 0, -1}, 0},
                        {"back wall", {0, 0, 1}, 180}};
  for (const Wall& w : walls) {
    Vec3 half = (box.max - box.min) * 0.5f;
    float reach = glm::dot(glm::abs(w.toward), half);
    Vec3 along(w.toward.z, 0, w.toward.x);
    float room = glm::dot(glm::abs(along), half);
    // Square at the wall, from 30 out to 5 out (the camera wants to be 15 past it), where the floor is
    // clear of furniture: the nearest such lane to the wall's middle.
    Vec3 near, far;
    bool found = false;
    for (float side = 0; side < room - 8 && !found; side = side > 0 ? -side : -side + 4) {
      Vec3 lane = Vec3(mid.x, 0, mid.z) + along * side;
      near = lane + w.toward * (reach - 5);
      far = lane + w.toward * (reach - 30);
      found = OnTheFloor(far, near);
    }
    ASSERT_TRUE(found) << scene << " " << w.name << ": no clear floor leads to it";
    Aim(w.heading, 8);
    float step = Approach(far, near, w.name);
    if (HasFatalFailure()) return;
    EXPECT_LT(step, kLargestStep) << scene << " " << w.name << ", " << worst;
    // Pulled in by the wall, the camera rises over the ball instead of sitting on it, so the ball stays
    // in view from above.
    Vec3 fromBall = CameraPos() - BallPos();
    EXPECT_GE(glm::length(fromBall), 6.0f) << scene << " " << w.name << ": camera " << Text(CameraPos());
    EXPECT_GT(fromBall.y, 4.0f) << scene << " " << w.name << ": camera " << Text(CameraPos());
  }
}

TEST_P(CameraInRoom, AHighBallNeverTakesTheCameraThroughTheCeiling) {
  LoadRoom();
  const Vec3 mid = (box.min + box.max) * 0.5f;
  PutBall(mid.x, mid.z);
  Aim(0, 28);
  // As a lob at its top: the ball high in the room, falling.
  ball->GetNode()->GetComponent<kr::Rigidbody>()->SetPosition(Vec3(mid.x, box.max.y - 6, mid.z));
  gc->cam->Snap();
  Vec3 last = CameraPos();
  float largest = 0;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    ExpectInRoom("under a lob");
    if (HasFatalFailure()) return;
    if (i > 0) largest = std::max(largest, glm::length(CameraPos() - last));
    last = CameraPos();
  }
  EXPECT_LT(largest, 3.0f) << "the camera chases a falling ball; it must not pop as the ceiling lets it go";
}

INSTANTIATE_TEST_SUITE_P(Shipped, CameraInRoom, ::testing::ValuesIn(kr::test::ShippedHoles()),
                         kr::test::HoleName);

class CameraBySofa : public CameraInRoom {};

TEST_P(CameraBySofa, BehindTheSofaTheCameraStaysOutOfIt) {
  LoadRoom();
  // The sofa stands across the room at z 78..100; the ball comes down the room toward its back with the
  // camera looking past it at the sofa, then rests against it.
  Aim(0, 8);
  float step = Approach(Vec3(-9, 0, 130), Vec3(-9, 0, 101.5f), "behind the sofa");  // clear of the cup
  if (HasFatalFailure()) return;
  EXPECT_LT(step, kLargestStep) << worst;
  // Along its back, the camera wanting to be inside the cushions all the way.
  step = Approach(Vec3(-24, 0, 101.5f), Vec3(12, 0, 101.5f), "along the sofa's back");
  if (HasFatalFailure()) return;
  EXPECT_LT(step, kLargestStep) << worst;
}

INSTANTIATE_TEST_SUITE_P(LivingRoom, CameraBySofa, ::testing::Values("Hole1_1"));
