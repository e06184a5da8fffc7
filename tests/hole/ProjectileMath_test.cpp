// Ballistic formulas: known ranges, the flight time lands on the target, the arc starts and ends right.
#include <gtest/gtest.h>

#include <cmath>

#include "hole/ProjectileMath.h"
#include "platform/core/Math.h"

using kr::kDeg2Rad;

TEST(ProjectileMath, LaunchSpeedMatchesClosedFormsForLevelAndDroppingShots) {
  struct Case {
    float distance, yOffset, gravity, angleDeg, expected;
  };
  const Case cases[] = {
      // level ground: v² = d g / sin 2a
      {100, 0, 9.81f, 45, std::sqrt(100 * 9.81f)},
      {150, 0, 80, 30, std::sqrt(150 * 80 / std::sin(60 * kDeg2Rad))},
      // level launch dropping 0.5 (the green): v = d √g
      {12, 0.5f, 80, 0, 12 * std::sqrt(80.0f)},
      // launch 2 above the target at 20°, worked by hand: 50·√64·√(1/cos20)/√(2·50·sin20 + 4·cos20)
      {50, 2, 64, 20, 50 * 8 * std::sqrt(1 / std::cos(20 * kDeg2Rad)) /
                          std::sqrt(100 * std::sin(20 * kDeg2Rad) + 4 * std::cos(20 * kDeg2Rad))},
  };
  for (const Case& c : cases) {
    float v = ProjectileMath::LaunchSpeed(c.distance, c.yOffset, c.gravity, c.angleDeg * kDeg2Rad);
    EXPECT_NEAR(v, c.expected, c.expected * 1e-5f) << c.distance << " at " << c.angleDeg;
  }
}

TEST(ProjectileMath, TimeOfFlightBringsTheBallDownOnTheTarget) {
  const float g = 80, y = 0.5f;
  for (float deg : {0.0f, 10.0f, 40.0f, 70.0f}) {
    float a = deg * kDeg2Rad;
    float d = 120;
    float v = ProjectileMath::LaunchSpeed(d, y, g, a);
    float t = ProjectileMath::TimeOfFlight(v, a, y, g);
    // Horizontal travel in that time is the distance, and the height is the target's.
    EXPECT_NEAR(v * std::cos(a) * t, d, d * 1e-4f) << deg;
    float h = v * std::sin(a) * t - 0.5f * g * t * t;
    EXPECT_NEAR(h, -y, 2e-3f) << deg;
  }
  // Straight up from level ground: up and back down in 2 v / g.
  EXPECT_FLOAT_EQ(ProjectileMath::TimeOfFlight(40, 90 * kDeg2Rad, 0, 80), 1.0f);
}

TEST(ProjectileMath, ArcHasOneMorePointThanIterationsFromLaunchToTarget) {
  const float g = 80, d = 100, a = 35 * kDeg2Rad;
  float v = ProjectileMath::LaunchSpeed(d, 0, g, a);
  auto pts = ProjectileMath::ProjectileArcPoints(20, v, d, g, a);
  ASSERT_EQ(pts.size(), 21u);
  EXPECT_FLOAT_EQ(pts.front().x, 0);
  EXPECT_FLOAT_EQ(pts.front().y, 0);
  EXPECT_NEAR(pts.back().x, d, 1e-4f);
  EXPECT_NEAR(pts.back().y, 0, 1e-2f) << "a level shot lands at launch height";
  EXPECT_NEAR(pts[10].x, 50, 1e-4f);
  // The top of a level arc is halfway: d tan(a) / 4.
  EXPECT_NEAR(pts[10].y, d * std::tan(a) / 4, 1e-2f);
}
