// The camera stick's drag speed: two events with no time between them give no infinite speed.
#include "hole/CameraStickHandler.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/PointerEventData.h"

TEST(CameraStickHandler, EventsOfOneFrameKeepTheSpeedFiniteAndAMoveLaterMeasuresIt) {
  kr::Engine::Get().Reset();
  CameraStickHandler h;
  kr::PointerEventData e;
  e.position = kr::Vec2(100, 100);
  h.OnPointerDown(e);
  EXPECT_EQ(h.goalSpeed, 0.0f);
  // A drag in the same frame as the press: no time has passed.
  e.position = kr::Vec2(160, 100);
  h.OnDrag(e);
  EXPECT_TRUE(std::isfinite(h.goalSpeed)) << h.goalSpeed;
  kr::Engine::Get().Frame(0.5);
  e.position = kr::Vec2(260, 100);
  h.OnDrag(e);
  const float dt = kr::Time::time();
  ASSERT_GT(dt, 0.0f);
  EXPECT_NEAR(h.goalSpeed, 100.0f / dt * 0.001f, 1e-4f);
  kr::Engine::Get().Reset();
}
