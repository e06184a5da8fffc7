// Sliders, toggles and buttons: values, events, interactable, dragging, colour tints.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::UiFixture;

namespace {

// Builds sliders, toggles and buttons from plain boxes, drives them with simulated pointer input
// and checks values, events and tints. Press, MoveTo, Release and Tap act on a control at once,
// while a button's tint follows only when Frame runs an update. Listeners collect what they hear,
// so the tests can tell silent changes from announced ones. MakeSlider's track is 1000 wide for a
// range of 10, so 100 pixels are one unit.
class Controls : public UiFixture {
 protected:
  // A 0..10 slider 1000 wide at x 100..1100, y 500..540, with a handle on a track of the same size.
  Slider* MakeSlider() {
    Node* n = Box("Slider", {100, 500}, {1000, 40});
    auto* s = n->AddComponent<Slider>();
    Node* track = Box(n, "Handle Slide Area", {0, 0}, {1000, 40}, false);
    Node* handle = track->CreateChild("Handle");
    auto* hr = RectTransform::Of(handle);
    hr->sizeDelta = Vec2(40, 0);
    handle->AddComponent<UiImage>();
    s->handleRect = hr;
    Node* fill = Box(n, "Fill", {0, 0}, {0, 0});
    s->fillRect = RectTransform::Of(fill);
    s->SetMaxValue(10);
    return s;
  }
};

}  // namespace

TEST_F(Controls, SliderClampsAndTellsListenersOnlyOfRealChanges) {
  Slider* s = MakeSlider();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  struct Step {
    float set;
    float value;
    bool fires;
  };
  const std::vector<Step> steps = {
      {4.0f, 4.0f, true},  {4.0f, 4.0f, false},   // unchanged: silent
      {25.0f, 10.0f, true}, {11.0f, 10.0f, false},  // clamped to the same maximum: silent
      {-3.0f, 0.0f, true},  {2.5f, 2.5f, true},
  };
  for (const Step& st : steps) {
    // Counting from here checks each step alone, whatever the earlier ones fired.
    size_t before = heard.size();
    s->SetValue(st.set);
    EXPECT_FLOAT_EQ(s->GetValue(), st.value) << "set " << st.set;
    EXPECT_EQ(heard.size() - before, st.fires ? 1u : 0u) << "set " << st.set;
    if (st.fires) {
      EXPECT_FLOAT_EQ(heard.back(), st.value);
    }
  }

  s->SetValueWithoutNotify(7);
  EXPECT_FLOAT_EQ(s->GetValue(), 7);
  size_t before = heard.size();
  s->SetWholeNumbers(true);  // 7 stays 7
  s->SetValue(3.4f);
  EXPECT_FLOAT_EQ(s->GetValue(), 3);
  s->SetMaxValue(2);  // re-clamps, and says so
  EXPECT_FLOAT_EQ(s->GetValue(), 2);
  // The two are 7 to 3, as 3.4 is rounded, and 3 to 2 from the lower maximum. Switching to whole
  // numbers at 7 changes nothing and stays silent.
  EXPECT_EQ(heard.size() - before, 2u);
  EXPECT_FLOAT_EQ(s->GetNormalizedValue(), 1.0f);
}

TEST_F(Controls, SliderLaysOutItsFillAndHandleFromTheValue) {
  Slider* s = MakeSlider();
  s->SetValue(2.5f);
  EXPECT_EQ(s->fillRect->anchorMax, Vec2(0.25f, 1));
  EXPECT_EQ(s->handleRect->anchorMin, Vec2(0.25f, 0));
  // A quarter of the 1000 wide track from its left edge at 100.
  EXPECT_NEAR(s->handleRect->GetWorldRect().center().x, 350, 1e-3);
  s->direction = SliderDirection::RightToLeft;
  s->SetValue(7.5f);
  // Filling from the right, 7.5 of 10 leaves the first quarter of the track empty.
  EXPECT_EQ(s->fillRect->anchorMin, Vec2(0.25f, 0));
  EXPECT_EQ(s->fillRect->anchorMax, Vec2(1, 1));
}

TEST_F(Controls, DraggingTheSliderSetsItsValue) {
  Slider* s = MakeSlider();
  std::vector<float> heard;
  s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // The value is still 0 and the handle far to the left, so this press lands on the track and the
  // value jumps to it.
  Press({350, 520});  // a quarter along the track
  EXPECT_NEAR(s->GetValue(), 2.5f, 1e-4);
  MoveTo({850, 900});  // dragging leaves the slider's height: only x counts
  EXPECT_NEAR(s->GetValue(), 7.5f, 1e-4);
  MoveTo({5000, 900});
  EXPECT_FLOAT_EQ(s->GetValue(), 10);
  Release();
  // One for the press and one for each move; releasing adds none.
  EXPECT_EQ(heard.size(), 3u);

  // A press on the handle away from its centre does not make it jump.
  s->SetValue(5);  // handle centre at x 600
  Press({610, 520});
  EXPECT_NEAR(s->GetValue(), 5.0f, 1e-4);
  MoveTo({710, 520});
  // The 10 pixel offset of the press is kept: 100 pixels of movement add exactly 1, where the bare
  // pointer position would give 6.1.
  EXPECT_NEAR(s->GetValue(), 6.0f, 1e-4);
  Release();

  s->interactable = false;
  // Would set the value to 1 if the slider still took input.
  Press({200, 520});
  Release();
  EXPECT_NEAR(s->GetValue(), 6.0f, 1e-4);
}

TEST_F(Controls, ToggleFlipsOnTapAndCanBeSetSilently) {
  Node* n = Box("Toggle", {100, 100}, {100, 100});
  auto* t = n->AddComponent<Toggle>();
  Node* check = Box(n, "Checkmark", {20, 20}, {60, 60});
  t->graphic = check->GetComponent<Graphic>();
  std::vector<bool> heard;
  t->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  // Silent for listeners only; the check mark is still updated.
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->IsOn());
  EXPECT_FALSE(check->GetComponent<Graphic>()->IsEnabled());
  EXPECT_TRUE(heard.empty());

  Tap({150, 150});  // the hidden check mark catches nothing; the toggle's own image takes it
  EXPECT_TRUE(t->IsOn());
  EXPECT_TRUE(check->GetComponent<Graphic>()->IsEnabled());
  Tap({150, 150});  // now on the shown check mark, which belongs to the toggle
  EXPECT_FALSE(t->IsOn());
  t->SetIsOn(false);  // no change: silent
  t->SetIsOn(true);
  // The two taps and the last call; setting the value it already had adds nothing.
  EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));

  // A group on the toggle's own node is enough to block it, though the toggle itself stays
  // interactable.
  n->AddComponent<CanvasGroup>()->interactable = false;
  Tap({150, 150});
  EXPECT_TRUE(t->IsOn());
}

TEST_F(Controls, ButtonClicksWhileInteractableAndTintsItsGraphic) {
  Node* n = Box("Button", {100, 100}, {200, 100});
  auto* b = n->AddComponent<Button>();
  // Without a fade the tint reaches its target in a single update, so one Frame is enough below.
  b->colors.fadeDuration = 0;
  int clicks = 0;
  b->onClick.AddListener([&] { clicks++; });
  auto* image = n->GetComponent<Graphic>();
  image->color = Color(1, 0, 0, 1);

  Press({150, 150});
  EXPECT_EQ(b->CurrentState(), SelectionState::Pressed);
  Frame();  // the tint follows in Update
  EXPECT_EQ(image->tint, b->colors.pressedColor);
  EXPECT_EQ(image->color, Color(1, 0, 0, 1));  // its own colour is untouched
  Release();
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(image->tint, b->colors.normalColor);

  b->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  Frame();
  EXPECT_EQ(image->tint, b->colors.disabledColor);
  // A click made from code obeys interactable too, not only one from the pointer.
  b->Click();
  EXPECT_EQ(clicks, 1);
  b->interactable = true;
  b->Click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Node* n = Box("Button", {100, 100}, {200, 100});
  auto* b = n->AddComponent<Button>();
  int after = 0;
  // Added first, so the counter below can rise only if calling goes on after the exception.
  b->onClick.AddListener([] { throw std::runtime_error("boom"); });
  b->onClick.AddListener([&] { after++; });
  std::string logged;
  int token = Log::Subscribe([&](const std::string& m, const std::string&, LogType t) {
    if (t == LogType::Error) logged = m;
  });
  Tap({150, 150});
  // The subscriber writes to a local string, so it must be gone before the test returns.
  Log::Unsubscribe(token);
  EXPECT_EQ(after, 1);
  EXPECT_NE(logged.find("boom"), std::string::npos) << logged;
}

TEST_F(Controls, ButtonTintFadesOverItsDuration) {
  Node* n = Box("Button", {100, 100}, {200, 100});
  auto* b = n->AddComponent<Button>();
  b->colors.fadeDuration = 0.1f;
  b->colors.pressedColor = Color(0, 0, 0, 1);
  auto* image = n->GetComponent<Graphic>();
  Press({150, 150});
  // A third of the fade, so the tint must be strictly between its two ends.
  Frame(2);  // 2/60 s of 0.1 s
  EXPECT_GT(image->tint.r, 0.0f);
  EXPECT_LT(image->tint.r, 1.0f);
  // Eight frames in all are about 0.133 s, past the 0.1 s fade, so the tint must have landed
  // exactly on its target.
  Frame(6);
  EXPECT_EQ(image->tint, Color(0, 0, 0, 1));
}
