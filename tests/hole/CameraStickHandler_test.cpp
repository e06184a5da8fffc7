// The camera stick's drag speed: two events with no time between them give no infinite speed.
#include "hole/CameraStickHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

// No elapsed time, time that ran backwards, or a position that is no number: the speed stays as it was.
TEST(CameraStickHandler, ADragThatGivesNoMeasurableSpeedKeepsTheLastOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    kr::Vec2 to;
    bool sameFrame;     // the drag comes in the frame of the last one
    float clockAhead;   // seconds the last drag's time lies ahead of now
  } cases[] = {
      {"same frame", {300, 100}, true, 0},
      {"time ran backwards", {300, 100}, false, 2},
      {"not a number", {nan, 100}, false, 0},
      {"infinitely far", {inf, 100}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kr::Engine::Get().Reset();
    CameraStickHandler h;
    kr::PointerEventData e;
    e.position = kr::Vec2(100, 100);
    h.OnPointerDown(e);
    kr::Engine::Get().Frame(0.5);
    e.position = kr::Vec2(200, 100);
    h.OnDrag(e);
    const float measured = h.goalSpeed;
    ASSERT_GT(measured, 0.0f);
    if (!c.sameFrame) kr::Engine::Get().Frame(0.5);
    h.dragTime += c.clockAhead;
    e.position = c.to;
    h.OnDrag(e);
    EXPECT_EQ(h.goalSpeed, measured);
    // A later honest move measures again.
    kr::Engine::Get().Frame(0.5);
    e.position = kr::Vec2(100, 100);
    h.OnDrag(e);
    EXPECT_TRUE(std::isfinite(h.goalSpeed));
    EXPECT_GE(h.goalSpeed, 0.0f);
  }
  kr::Engine::Get().Reset();
}
