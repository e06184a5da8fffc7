// A rolling ball is drawn where it is between physics steps (50 a second) at every frame (60 a second),
// the camera that follows it moves as evenly, and a ball put somewhere by the game is drawn there at once.
#include "hole/HoleTestSupport.h"

#include <vector>

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

using holetest::FlatRoom;
using holetest::HoleFixture;
using kr::Vec3;

namespace {

class DrawnMotion : public HoleFixture {
 protected:
  // What the renderer draws the ball with: its mesh's world matrix.
  Vec3 DrawnBall() const {
    kr::MeshRenderer* mesh = ball->GetNode()->GetComponentInChildren<kr::MeshRenderer>();
    return Vec3(mesh->GetNode()->GetDrawLocalToWorld()[3]);
  }
  Vec3 Camera() const { return gc->mainCam->GetNode()->GetPosition(); }
  kr::Rigidbody* Body() const { return ball->GetNode()->GetComponent<kr::Rigidbody>(); }

  // Per-frame distances of a point sampled `frames` times.
  template <class F>
  std::vector<float> Steps(int frames, F sample) {
    std::vector<float> steps;
    Vec3 last = sample();
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      Vec3 now = sample();
      steps.push_back(glm::length(now - last));
      last = now;
    }
    return steps;
  }

  // No frame stands still, and no frame's step differs from the one before by more than `spread`.
  static void ExpectEven(const std::vector<float>& steps, float spread, const char* what) {
    for (size_t i = 0; i < steps.size(); ++i) {
      ASSERT_GT(steps[i], 1e-3f) << what << " stood still at frame " << i;
      if (i > 0) {
        ASSERT_NEAR(steps[i] / steps[i - 1], 1.0f, spread)
            << what << " frame " << i << ": " << steps[i - 1] << " then " << steps[i];
      }
    }
  }
};

}  // namespace

TEST_F(DrawnMotion, ARollingBallAndItsCameraMoveEvenlyEveryFrame) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  Body()->SetVelocity(Vec3(0, 0, 90));
  Frames(10);  // past the first steps, where the camera starts to chase
  ExpectEven(Steps(30, [&] { return DrawnBall(); }), 0.1f, "the drawn ball");
  ExpectEven(Steps(20, [&] { return Camera(); }), 0.1f, "the camera");
  ASSERT_GT(glm::length(Body()->GetVelocity()), 10.0f) << "the ball must still be rolling all along";
  // What the game reads stays the simulated state: after each step the node is where the body is.
  EXPECT_EQ(BallPos(), Body()->GetPosition());
}

TEST_F(DrawnMotion, ABallPutSomewhereIsDrawnThereNotOnTheWay) {
  Load(FlatRoom());
  ASSERT_TRUE(UntilRest());
  Body()->SetVelocity(Vec3(0, 0, 40));
  Frames(20);
  // A teleport between frames, as a reset does, at each point of the step cycle.
  for (int i = 0; i < 6; ++i) {
    Vec3 to(-30.0f + 10.0f * i, 0.5f, -40);
    Body()->SetPosition(to);
    Frames(1);
    // At most one step's roll from where it was put (40 units/s for 1/50 s).
    EXPECT_LT(glm::length(DrawnBall() - to), 40.0f / 50 + 0.05f) << i;
  }
}
