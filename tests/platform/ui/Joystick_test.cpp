// The on-screen stick: readings by finger position, dead zone, release, disabling, two sticks at
// once, and the scripted hold that scenarios use.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Registry.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::EventRecorder;
using kr::test::UiFixture;

namespace {

// The sticks here have a radius of 100, so a reading is simply the finger's offset from the centre
// divided by 100.
class JoystickTest : public UiFixture {
 protected:
  // A 200-wide background (radius 100) centred on `centre`, with a handle child.
  Joystick* MakeStick(const std::string& name, Vec2 centre) {
    // Box wants the corner, so the centre is moved back by one radius: a centre of 300, 300 gives
    // a square from 200 to 400.
    Node* n = Box(name, centre - Vec2(100), {200, 200});
    n->GetComponent<UiImage>()->shape = ImageShape::Circle;
    Node* handle = n->CreateChild("Handle");
    RectTransform::Of(handle)->sizeDelta = Vec2(80, 80);
    handle->AddComponent<UiImage>();
    return n->AddComponent<Joystick>();
  }
  // Only queues the touch. Several fingers can be set up this way before one Frame call handles
  // them together.
  static void Finger(int id, TouchPhase phase, Vec2 p) { Input::QueueTouch(id, phase, p.x, p.y); }
};

}  // namespace

TEST_F(JoystickTest, ReadingIsTheOffsetOverTheRadiusClampedToTheUnitCircle) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  // About 0.707, the length of each component of a diagonal unit vector.
  const float d = std::sqrt(0.5f);
  struct Case {
    const char* name;
    float deadZone;
    Vec2 finger;
    Vec2 reading;
  };
  // For "down and left" the offset is -40, -70, giving -0.4, -0.7; its length of about 0.81 is
  // under 1, so nothing is clamped. "Beyond, diagonal" gives 5, 5, which is shortened to length 1
  // with its direction kept. The offset 6, 6 has a length of about 0.085 and falls inside the dead
  // zone of 0.1. Past the zone 0.2 stays 0.2 and does not start again from zero at the zone's
  // edge.
  const std::vector<Case> cases = {
      {"centre", 0.0f, {300, 300}, {0, 0}},
      {"half right", 0.0f, {350, 300}, {0.5f, 0}},
      {"down and left", 0.0f, {260, 230}, {-0.4f, -0.7f}},
      {"on the edge", 0.0f, {300, 400}, {0, 1}},
      {"beyond the edge", 0.0f, {600, 300}, {1, 0}},
      {"beyond, diagonal", 0.0f, {800, 800}, {d, d}},
      {"inside the dead zone", 0.1f, {308, 300}, {0, 0}},
      {"diagonal inside the dead zone", 0.1f, {306, 306}, {0, 0}},
      {"just past the dead zone, not rescaled", 0.1f, {320, 300}, {0.2f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stick->deadZone = c.deadZone;
    // A stick follows only a finger that was pressed on it, so each case starts at the centre. The
    // release at the end lets the next case begin with a new hold.
    Press({300, 300});  // hold inside, then drag anywhere
    MoveTo(c.finger);
    EXPECT_NEAR(stick->Horizontal(), c.reading.x, 1e-5);
    EXPECT_NEAR(stick->Vertical(), c.reading.y, 1e-5);
    Release();
  }
}

TEST_F(JoystickTest, HandleFollowsTheFingerAndReadingsAreExactlyZeroOnRelease) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  RectTransform* handle = RectTransform::Of(stick->GetNode()->Find("Handle"));
  Press({310, 300});
  MoveTo({330, 340});
  EXPECT_TRUE(stick->IsHeld());
  // The offset is taken from the stick's centre, not from the press: 330 - 300 is 30, while
  // measuring from the press at 310 would give 20.
  EXPECT_NEAR(handle->anchoredPosition.x, 30, 1e-4);
  EXPECT_NEAR(handle->anchoredPosition.y, 40, 1e-4);
  MoveTo({600, 300});
  EXPECT_NEAR(handle->anchoredPosition.x, 100, 1e-4);  // stops at the rim
  Release();
  // Compared exactly, with no tolerance: a release sets the reading to zero and leaves no small
  // remainder.
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  EXPECT_EQ(handle->anchoredPosition, Vec2(0, 0));
  EXPECT_FALSE(stick->IsHeld());
}

TEST_F(JoystickTest, APressOutsideTheStickDoesNotHoldIt) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  Press({700, 300});
  // This point is on the stick and would read 0.5 if the stick were held, but the press at 700
  // landed outside its square.
  MoveTo({350, 300});
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_FALSE(stick->IsHeld());
  Release();
}

TEST_F(JoystickTest, ADisabledStickReadsZero) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  stick->SetEnabled(false);
  Press({300, 300});
  MoveTo({350, 300});
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  Release();

  stick->SetEnabled(true);
  Press({300, 300});
  MoveTo({350, 300});
  EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-5);
  // The reading is checked with no frame in between, so disabling has to clear it at once.
  stick->SetEnabled(false);  // while held
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  stick->SetEnabled(true);
  // The button is still down, and 380 would read 0.8 if the old hold were resumed. Enabling the
  // stick again must not revive it.
  MoveTo({380, 300});  // the finger must lift and press again
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  Release();

  Press({300, 300});
  MoveTo({350, 300});
  // Hiding the node ends the hold just as disabling the stick does, and showing it again does not
  // bring the reading back.
  stick->GetNode()->SetActive(false);
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  stick->GetNode()->SetActive(true);
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  Release();
}

TEST_F(JoystickTest, TwoFingersWorkTwoSticksAtOnce) {
  Joystick* move = MakeStick("Move", {300, 300});
  Joystick* look = MakeStick("Look", {1600, 300});
  Finger(1, TouchPhase::Began, {300, 300});
  Finger(2, TouchPhase::Began, {1600, 300});
  Frame();
  // Finger 1 is 50 above its centre and finger 2 is 50 left of its own, so the sticks read 0.5 and
  // -0.5 independently.
  Finger(1, TouchPhase::Moved, {300, 350});
  Finger(2, TouchPhase::Moved, {1550, 300});
  Frame();
  EXPECT_NEAR(move->Vertical(), 0.5f, 1e-5);
  EXPECT_NEAR(look->Horizontal(), -0.5f, 1e-5);
  // Finger 2 sweeping over the other stick does not take it.
  Finger(2, TouchPhase::Moved, {250, 300});
  Frame();
  EXPECT_NEAR(move->Vertical(), 0.5f, 1e-5);
  // The offset is 250 - 1600, or -1350, clamped to -1. The finger now lies within the other
  // stick's square, whose reading is unchanged.
  EXPECT_NEAR(look->Direction().x, -1.0f, 1e-5);
  Finger(1, TouchPhase::Ended, {300, 350});
  Frame();
  EXPECT_EQ(move->Vertical(), 0.0f);
  EXPECT_NEAR(look->Horizontal(), -1.0f, 1e-5);
  Finger(2, TouchPhase::Ended, {250, 300});
  Frame();
  EXPECT_EQ(look->Horizontal(), 0.0f);
}

TEST_F(JoystickTest, TheMouseWorksAStickToo) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  Press({300, 300});
  MoveTo({300, 250});
  EXPECT_NEAR(stick->Vertical(), -0.5f, 1e-5);
  Release();
  EXPECT_EQ(stick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, AScriptedHoldActsAsAFingerOnTheStick) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  std::vector<std::string> log;
  // The recorder sits on the stick's own node, so it sees the pointer events that a scripted hold
  // sends there.
  auto* meter = stick->GetNode()->AddComponent<EventRecorder>();  // like a drag-speed meter on the node
  meter->log = &log;
  meter->id = "meter";

  // The hold is turned into a finger position: 300 + 0.3 * 100 and 300 - 0.4 * 100 give 330, 260,
  // which is where the down event is expected.
  stick->SetHeldReading(0.3f, -0.4f);
  EXPECT_EQ(stick->Horizontal(), 0.3f);  // kept exactly, for scenario checks
  EXPECT_EQ(stick->Vertical(), -0.4f);
  EXPECT_TRUE(stick->IsHeld());
  Frame(3);  // a held finger keeps its reading
  EXPECT_EQ(stick->Horizontal(), 0.3f);
  stick->SetHeldReading(0.3f, -0.4f);  // no movement, no drag
  // The reading is clamped to 1, but the finger is placed at the unclamped spot, 300 + 2 * 100 =
  // 500. The drag from 330, 260 to 500, 300 is therefore 170, 40.
  stick->SetHeldReading(2.0f, 0.0f);
  EXPECT_EQ(stick->Horizontal(), 1.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  stick->Release();
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  EXPECT_EQ(stick->Vertical(), 0.0f);
  // Let go beyond the rim, off the stick: no click, as for a finger there.
  EXPECT_EQ(log, (std::vector<std::string>{"meter.down", "meter.drag", "meter.up"}));
  ASSERT_EQ(meter->events.size(), 3u);
  EXPECT_EQ(meter->events[0].pointerId, stick->ScriptPointerId());
  EXPECT_NEAR(meter->events[0].position.x, 330, 1e-3);
  EXPECT_NEAR(meter->events[0].position.y, 260, 1e-3);
  EXPECT_NEAR(meter->events[1].delta.x, 170, 1e-3);
  EXPECT_NEAR(meter->events[1].delta.y, 40, 1e-3);

  EXPECT_NEAR(meter->events[2].position.x, 500, 1e-3);

  log.clear();
  stick->deadZone = 0.1f;
  // The reading is zero because 0.05 is inside the dead zone, yet the press itself is real: the
  // finger is at 305, 300 and its release there makes a click.
  stick->SetHeldReading(0.05f, 0.0f);
  EXPECT_EQ(stick->Horizontal(), 0.0f);
  stick->Release();
  stick->Release();  // twice is harmless
  EXPECT_EQ(log, (std::vector<std::string>{"meter.down", "meter.up", "meter.click"}));  // let go on the stick
}

TEST_F(JoystickTest, ScriptedHoldsOnTwoSticksAreIndependentAndFollowEnabledAndActive) {
  Joystick* a = MakeStick("A", {300, 300});
  Joystick* b = MakeStick("B", {1600, 300});
  // Each stick has a hold of its own, so releasing one leaves the other's reading as it was.
  a->SetHeldReading(1, 0);
  b->SetHeldReading(0, -1);
  EXPECT_EQ(a->Direction(), Vec2(1, 0));
  EXPECT_EQ(b->Direction(), Vec2(0, -1));
  a->Release();
  EXPECT_EQ(a->Direction(), Vec2(0, 0));
  EXPECT_EQ(b->Direction(), Vec2(0, -1));
  b->Release();

  std::vector<std::string> log;
  auto* meter = a->GetNode()->AddComponent<EventRecorder>();
  meter->log = &log;
  meter->id = "meter";
  a->SetEnabled(false);  // the stick reads nothing, yet the finger still lands on its node
  a->SetHeldReading(0.5f, 0);
  EXPECT_EQ(a->Horizontal(), 0.0f);
  a->Release();
  EXPECT_EQ(log.front(), "meter.down");

  log.clear();
  a->SetEnabled(true);
  // With the node inactive the scripted press is not delivered at all, so the release has nothing
  // to end and the log stays empty.
  a->GetNode()->SetActive(false);  // nothing can touch a hidden stick
  a->SetHeldReading(0.5f, 0);
  a->Release();
  EXPECT_TRUE(log.empty());
}

TEST_F(JoystickTest, ScenariosReachTheStickByItsRegisteredNames) {
  Joystick* stick = MakeStick("Stick", {300, 300});
  const ClassInfo* cls = Registry::Get().FindClass("Joystick");
  ASSERT_NE(cls, nullptr);
  // The registry's accessors take an untyped pointer, so the one returned by cast is what get, set
  // and invoke are given below.
  void* self = cls->cast(stick);
  std::string error;
  const OpInfo* hold = cls->FindOp("SetHeldReading");
  ASSERT_NE(hold, nullptr);
  // Both values are exact in a float as well as in a double, which lets the checks below compare
  // without a tolerance.
  hold->invoke(self, {Value::Float(0.25), Value::Float(0.5)}, error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(cls->FindField("Horizontal")->get(self).AsDouble(), 0.25);
  EXPECT_EQ(cls->FindField("Vertical")->get(self).AsDouble(), 0.5);
  cls->FindOp("Release")->invoke(self, {}, error);
  EXPECT_EQ(cls->FindField("Horizontal")->get(self).AsDouble(), 0.0);
  // The set reports success through its return value, and the line after confirms that the
  // component itself was changed.
  EXPECT_TRUE(cls->FindField("enabled")->set(self, Value::Bool(false), error));
  EXPECT_FALSE(stick->IsEnabled());
}

// A scripted hold is a finger: it holds the primary pointer from the next frame while that is free, lets it
// go when released, and leaves a mouse that already holds it alone.
TEST_F(JoystickTest, AScriptedHoldHoldsThePrimaryPointerLikeAFinger) {
  Joystick* stick = MakeStick("Pull", {300, 300});
  // The stick's reading changes at once, but the primary pointer waits for the next frame, which
  // is why the button is checked on both sides of Frame.
  stick->SetHeldReading(0, -0.5f);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "applied in the next input phase, as a finger's press";
  Frame(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // A new reading during the hold moves the finger without pressing again, so the button stays
  // held and no second down edge appears.
  stick->SetHeldReading(0, 0.4f);
  Frame(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  stick->Release();
  Frame(1);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The up edge lasts for a single frame.
  Frame(1);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));

  // The mouse presses away from the stick and takes the primary pointer first. The scripted hold
  // and its release must then cause no up edge; only the mouse's own release does.
  Input::QueuePointerDown(1000, 900);
  Frame(1);
  stick->SetHeldReading(0, -0.5f);
  Frame(1);
  stick->Release();
  Frame(1);
  EXPECT_TRUE(Input::GetMouseButton(0)) << "the mouse keeps the primary pointer";
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Input::QueuePointerUp();
  Frame(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}
