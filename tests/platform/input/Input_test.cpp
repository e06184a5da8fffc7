// The input state a frame sees: presses and releases this frame, touches and their phases, the
// primary pointer taken by the first finger, the wheel and keys, screen conversion, the hook.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

using namespace kr;

namespace {

// Input events are queued first and applied by the engine's input phase at the start of the next
// frame, so each test queues, runs a frame and reads the state. What lasts one frame, such as
// presses, deltas, wheel and text, is checked again a frame later to see it gone. Later tests
// cover screen conversion, the installing of the input hook and a full reset. The fixture resets
// the engine around each test, and the frames are 1/60 s long.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    Input::Install();
  }
  void TearDown() override {
    Engine::Get().Reset();
  }
  static void Frame() { Engine::Get().Frame(1.0 / 60); }
};

struct Buttons {
  bool held, down, up;
};
Buttons Read() { return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)}; }
// The argument is read once into a local, so all three checks see the same state. As a macro, a
// failure points to the line of the test that used it, and the loop makes it a single statement.
#define EXPECT_BUTTONS(b, h, d, u)   \
  do {                               \
    Buttons got = (b);               \
    EXPECT_EQ(got.held, h) << "held"; \
    EXPECT_EQ(got.down, d) << "down"; \
    EXPECT_EQ(got.up, u) << "up";     \
  } while (0)

}  // namespace

TEST_F(InputTest, MousePressAndReleaseAreSeenForExactlyOneFrame) {
  Input::QueuePointerDown(100, 200);
  EXPECT_BUTTONS(Read(), false, false, false);  // queued, not applied before the frame
  Frame();
  EXPECT_BUTTONS(Read(), true, true, false);
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 200, 0));
  Frame();
  // Held stays on while the button is down, but the press itself is over after one frame.
  EXPECT_BUTTONS(Read(), true, false, false);
  Input::QueuePointerMove(150, 260);
  Frame();
  EXPECT_EQ(Input::mousePosition(), Vec3(150, 260, 0));
  // The change since the last frame: 150 - 100 and 260 - 200.
  EXPECT_EQ(Input::mouseDelta(), Vec2(50, 60));
  Input::QueuePointerUp();
  Frame();
  EXPECT_BUTTONS(Read(), false, false, true);
  Frame();
  EXPECT_BUTTONS(Read(), false, false, false);
  // The delta falls back to zero in a frame without a move, though the position stays.
  EXPECT_EQ(Input::mouseDelta(), Vec2(0, 0));
  // Only the primary button exists.
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, APressAndReleaseQueuedTogetherSpanTwoFrames) {
  Input::QueuePointerDown(10, 10);
  Input::QueuePointerUp();
  Input::QueueWheel(1);  // queued after the release: waits with it
  Frame();
  // If the release were applied in the same frame, the button would end up not held and the game
  // could miss the click. So it stays in the queue for the next frame.
  EXPECT_BUTTONS(Read(), true, true, false);
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
  Frame();
  EXPECT_BUTTONS(Read(), false, false, true);
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 1));
  // Nothing that was held back is left over once the second frame has run.
  EXPECT_EQ(Input::QueuedCount(), 0u);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndLeavesAfterEnding) {
  struct Step {
    // These events are queued before the frame; the other members are what should be seen after
    // it.
    std::vector<std::pair<TouchPhase, Vec2>> queued;
    int count;
    TouchPhase phase;
    Vec2 position, delta;
  };
  // Two moves in one frame merge: from (100, 100) to (130, 90) the delta is (30, -10). A move to
  // the same place counts as Stationary. The end event still brings its own movement of (5, 0) and
  // the touch is listed for that frame, then it is gone.
  const std::vector<Step> steps = {
      {{{TouchPhase::Began, {100, 100}}}, 1, TouchPhase::Began, {100, 100}, {0, 0}},
      {{}, 1, TouchPhase::Stationary, {100, 100}, {0, 0}},
      {{{TouchPhase::Moved, {110, 100}}, {TouchPhase::Moved, {130, 90}}}, 1, TouchPhase::Moved, {130, 90}, {30, -10}},
      {{{TouchPhase::Moved, {130, 90}}}, 1, TouchPhase::Stationary, {130, 90}, {0, 0}},
      {{{TouchPhase::Ended, {135, 90}}}, 1, TouchPhase::Ended, {135, 90}, {5, 0}},
      {{}, 0, TouchPhase::Ended, {}, {}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    for (auto& [phase, p] : steps[i].queued) Input::QueueTouch(7, phase, p.x, p.y);
    Frame();
    ASSERT_EQ(Input::touchCount(), steps[i].count);
    // No touch is left to read, so the other values in the last row are never compared.
    if (steps[i].count == 0) continue;
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 7);
    EXPECT_EQ(t.phase, steps[i].phase);
    EXPECT_EQ(t.position, steps[i].position);
    EXPECT_EQ(t.deltaPosition, steps[i].delta);
  }
}

TEST_F(InputTest, ATapWithinOneFrameShowsBeganThenEndedOrCanceled) {
  // Both rounds use finger 1, so the second also shows that an id can begin again once its touch
  // has left.
  for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Canceled}) {
    Input::QueueTouch(1, TouchPhase::Began, 50, 50);
    Input::QueueTouch(1, end, 50, 50);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // As with the mouse, the end waits a frame so that Began can be seen.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, end);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

TEST_F(InputTest, TheMouseIsNotATouch) {
  Input::QueuePointerDown(300, 300);
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The link goes one way: a finger moves the primary pointer, but the pointer makes no touch.
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TheFirstFingerIsThePrimaryPointerUntilItLifts) {
  Input::QueueTouch(1, TouchPhase::Began, 100, 100);
  Frame();
  EXPECT_BUTTONS(Read(), true, true, false);
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 100, 0));

  // A second finger is a touch only: the pointer stays with the first.
  Input::QueueTouch(2, TouchPhase::Began, 900, 500);
  Input::QueueTouch(1, TouchPhase::Moved, 120, 100);
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  EXPECT_BUTTONS(Read(), true, false, false);
  EXPECT_EQ(Input::mousePosition(), Vec3(120, 100, 0));
  // Touches are listed in the order they began.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

  // The first lifts: the button goes up and the finger still down does not take over.
  Input::QueueTouch(1, TouchPhase::Ended, 120, 100);
  Frame();
  EXPECT_BUTTONS(Read(), false, false, true);
  Input::QueueTouch(2, TouchPhase::Moved, 950, 500);
  Frame();
  EXPECT_BUTTONS(Read(), false, false, false);
  // The pointer rests where the first finger lifted, although finger 2 has moved since.
  EXPECT_EQ(Input::mousePosition(), Vec3(120, 100, 0));
  EXPECT_EQ(Input::touchCount(), 1);

  // With the pointer free again, the next finger down takes it.
  Input::QueueTouch(3, TouchPhase::Began, 400, 400);
  Frame();
  // Finger 2 is still down. What counts is that the pointer was let go, not that no other finger
  // is on the screen.
  EXPECT_BUTTONS(Read(), true, true, false);
  EXPECT_EQ(Input::mousePosition(), Vec3(400, 400, 0));
}

TEST_F(InputTest, TwoFingersMoveIndependentlyForAPinch) {
  Input::QueueTouch(1, TouchPhase::Began, 800, 540);
  Input::QueueTouch(2, TouchPhase::Began, 1100, 540);
  Frame();
  Input::QueueTouch(1, TouchPhase::Moved, 750, 540);
  Input::QueueTouch(2, TouchPhase::Moved, 1160, 540);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  EXPECT_EQ(a.phase, TouchPhase::Moved);
  EXPECT_EQ(b.phase, TouchPhase::Moved);
  EXPECT_EQ(a.deltaPosition, Vec2(-50, 0));
  EXPECT_EQ(b.deltaPosition, Vec2(60, 0));
  // Taking off the deltas gives last frame's positions, 1100 - 800 = 300 apart. Now they are 1160
  // - 750 = 410 apart, so the pinch opened by 110.
  float before = glm::distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  EXPECT_FLOAT_EQ(glm::distance(a.position, b.position) - before, 110.0f);
}

TEST_F(InputTest, WheelKeysAndTypedTextLastOneFrame) {
  Input::QueueWheel(1);
  Input::QueueWheel(2);
  Input::QueueKey(1073741893);  // F12
  Input::QueueText("h");
  Input::QueueText("é");
  Frame();
  // Wheel steps queued for one frame add up, 1 + 2 = 3, and land in y.
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 3));
  EXPECT_TRUE(Input::GetKeyDown(1073741893));
  EXPECT_FALSE(Input::GetKeyDown('a'));
  // Pieces of text are joined in the order they came, including a character of more than one byte.
  EXPECT_EQ(Input::inputString(), "hé");
  Frame();
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
  EXPECT_FALSE(Input::GetKeyDown(1073741893));
  EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TouchEventsForAFingerThatNeverBeganAreNamedAndIgnored) {
  std::vector<std::string> warnings;
  int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Warning) warnings.push_back(m);
  });
  Input::QueueTouch(42, TouchPhase::Moved, 10, 10);
  Input::QueueTouch(43, TouchPhase::Ended, 10, 10);
  Frame();
  Log::Unsubscribe(token);
  EXPECT_EQ(Input::touchCount(), 0);
  // An ignored finger must not take the primary pointer either.
  EXPECT_FALSE(Input::GetMouseButton(0));
  // One warning for each event, in the order they were queued.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("touch 42 moved"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("touch 43 ended"), std::string::npos) << warnings[1];
}

TEST_F(InputTest, AReleaseWithoutAPressChangesNothing) {
  Input::QueuePointerUp();
  Frame();
  // Without a press before it, the release must not show up as a button going up.
  EXPECT_BUTTONS(Read(), false, false, false);
}

TEST_F(InputTest, ScreenPixelsMapToTheReferenceSpace) {
  struct Case {
    int w, h;
    float scale;
    Vec2 pixel, reference;
  };
  // The scale is the geometric mean of the two ratios to 1920 x 1080: here 1.25 for the width and
  // 1 for the height, so the square root of 1.25, about 1.118.
  const float wide = std::sqrt(2400.0f / 1920.0f);  // the height matches, the width is 25 % more
  // Pixels count y down from the top, reference units count it up from the bottom. At 3840 x 2160
  // the scale is 2, so pixel (960, 540) becomes x = 480 and y = 1080 - 270 = 810.
  const std::vector<Case> cases = {
      {1920, 1080, 1.0f, {0, 0}, {0, 1080}},
      {1920, 1080, 1.0f, {1920, 1080}, {1920, 0}},
      {3840, 2160, 2.0f, {960, 540}, {480, 810}},
      {960, 540, 0.5f, {480, 0}, {960, 1080}},
      {2400, 1080, wide, {2400, 1080}, {2400 / wide, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Input::SetScreenSize(c.w, c.h);
    EXPECT_FLOAT_EQ(Input::ScaleFactor(), c.scale);
    Vec2 r = Input::ScreenToReference(c.pixel);
    EXPECT_NEAR(r.x, c.reference.x, 1e-3);
    EXPECT_NEAR(r.y, c.reference.y, 1e-3);
    // The way back must return the pixel it started from.
    Vec2 back = Input::ReferenceToScreen(r);
    EXPECT_NEAR(back.x, c.pixel.x, 1e-3);
    EXPECT_NEAR(back.y, c.pixel.y, 1e-3);
  }
  // This uses the screen size left by the last case, 2400 x 1080, which gives about 2146.6 x 966
  // reference units.
  EXPECT_NEAR(Input::ReferenceSize().x, 2400 / wide, 1e-3);
  EXPECT_NEAR(Input::ReferenceSize().y, 1080 / wide, 1e-3);
}

TEST_F(InputTest, ANonPositiveScreenSizeIsRefusedWithAMessage) {
  std::string logged;
  int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) logged = m;
  });
  // A good size goes in first, so that the refused one can be seen to leave it as it was.
  Input::SetScreenSize(1280, 720);
  Input::SetScreenSize(0, 720);
  Log::Unsubscribe(token);
  EXPECT_EQ(Input::ScreenSize(), Vec2(1280, 720));
  EXPECT_NE(logged.find("0 x 720"), std::string::npos) << logged;
}

TEST_F(InputTest, InstallIsIdempotentAndRunsBesideOtherInputHooks) {
  int foreign = 0;
  const int token = Engine::Get().hooks.input.Add([&] { foreign++; });
  Input::Install();
  Input::Install();
  Input::QueuePointerDown(5, 5);  // first use installs too; must not add a second phase
  Frame();
  EXPECT_EQ(foreign, 1);
  // A second run of the phase in the frame would have cleared the press it saw first.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  Engine::Get().hooks.input.Remove(token);
  // This drops the input phase's own hook as well, not just those of others.
  Engine::Get().hooks.input.Clear();
  Input::QueuePointerUp();  // the engine's hooks were cleared: the next use puts ours back
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The count has not moved, since the foreign hook was removed and only the input phase was put
  // back.
  EXPECT_EQ(foreign, 1);
}

TEST_F(InputTest, ResetForgetsEverything) {
  Input::QueuePointerDown(5, 5);
  Input::QueueTouch(1, TouchPhase::Began, 5, 5);
  Frame();
  // This is still waiting in the queue at the reset, while the press and the touch have been
  // applied; both kinds must be forgotten. The frame afterwards would bring out anything left
  // behind.
  Input::QueueWheel(3);
  Input::SetScreenSize(800, 600);
  Input::Reset();
  Frame();
  EXPECT_BUTTONS(Read(), false, false, false);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 0));
  // The screen goes back to its default size, not to the last one set.
  EXPECT_EQ(Input::ScreenSize(), Vec2(1920, 1080));
}
