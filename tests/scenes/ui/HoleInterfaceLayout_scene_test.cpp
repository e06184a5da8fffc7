// The hole's controls laid out by the real canvas on the screens players hold: from a square tablet to the
// widest phone, a phone with a notch, and a phone held upright. No two controls may share a spot and none may
// run off the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenes/ui/ScreenLoader.h"

namespace {

struct Placed {
  std::string path;
  kr::Rect rect;
};

bool IsControl(const kr::Node* n) {
  return n->GetComponent<kr::Button>() || n->GetComponent<kr::Slider>() || n->GetComponent<kr::Joystick>() ||
         n->GetComponent<kr::Toggle>() || n->GetComponent<kr::Text>();
}

// Readouts the player looks at while aiming: they need their own spot as much as a button does.
bool IsReadout(const std::string& path) {
  return path == "Canvas/AngleSliderGroup/AngleGauge" || path == "Canvas/GroundTypeImgs";
}

// The outermost control of each branch; what lies inside a control is part of it.
void Collect(const kr::Node* n, const std::string& path, std::vector<Placed>& out) {
  for (size_t i = 0; i < n->ChildCount(); ++i) {
    const kr::Node* c = n->GetChild(i);
    const std::string p = path + "/" + c->name;
    if (IsControl(c) || IsReadout(p))
      out.push_back({p, kr::RectTransform::FrameOf(c).World()});
    else
      Collect(c, p, out);
  }
}

bool Overlap(const kr::Rect& a, const kr::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const kr::Rect& r) {
  return "x " + std::to_string(static_cast<int>(r.x)) + ".." + std::to_string(static_cast<int>(r.x + r.width)) +
         ", y " + std::to_string(static_cast<int>(r.y)) + ".." + std::to_string(static_cast<int>(r.y + r.height));
}

class HoleInterfaceLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    kr::Input::Reset();
    kr::SceneManager::Get().RegisterScene("LayoutTest", [](kr::Scene&) {});
    ASSERT_TRUE(kr::SceneManager::Get().LoadScene("LayoutTest"));
    scene = kr::SceneManager::Get().GetActiveScene();
  }
  void TearDown() override {
    kr::SafeArea::Reset();
    kr::Engine::Get().Reset();
    kr::Input::Reset();
  }
  kr::Scene* scene = nullptr;
};

TEST_F(HoleInterfaceLayout, NoTwoControlsShareASpotAndNoneLeavesTheScreen) {
  screen::Screen s;
  std::string error;
  ASSERT_TRUE(screen::BuildScreen(*scene, "HoleInterface", {"canvas"}, s, error)) << error;
  kr::Canvas* canvas = s.Get<kr::Canvas>("canvas");
  ASSERT_NE(canvas, nullptr);

  struct Case {
    const char* what;
    int w, h;
    kr::SafeInsets insets;
  };
  const Case cases[] = {
      {"4:3 tablet", 1440, 1080, {}},
      {"16:9", 1920, 1080, {}},
      {"20:9 phone", 2400, 1080, {}},
      {"20:9 small phone", 1600, 720, {}},
      {"21:9 phone", 2520, 1080, {}},
      {"20:9 phone with a notch on the left", 2400, 1080, {110, 0, 0, 0}},
      {"19.5:9 phone with rounded corners", 2340, 1080, {60, 60, 40, 0}},
      {"upright 9:16 phone", 1080, 1920, {0, 0, 60, 90}},
      {"upright 9:20 phone", 1080, 2400, {0, 0, 60, 110}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
    kr::Input::SetScreenSize(c.w, c.h);
    kr::SafeArea::Set(c.insets);
    const kr::RectFrame safe = kr::SafeArea::Inside(kr::RectTransform::FrameOf(canvas->GetNode()), *canvas);

    std::vector<Placed> controls;
    Collect(canvas->GetNode(), "Canvas", controls);
    for (const char* must : {"Canvas/MenuButton", "Canvas/PullStick", "Canvas/AngleSliderGroup/AngleSlider"})
      ASSERT_TRUE(std::any_of(controls.begin(), controls.end(), [&](const Placed& p) { return p.path == must; }))
          << must << " is not where the check looks";
    std::vector<Placed> shown;
    for (const Placed& p : controls) {
      const kr::Rect& r = p.rect;
      // A menu that waits beside the screen to slide in lies wholly outside its safe part.
      const kr::Rect in = safe.World();
      const bool waiting = r.x >= in.x + in.width || r.x + r.width <= in.x || r.y >= in.y + in.height ||
                           r.y + r.height <= in.y;
      if (waiting) continue;
      EXPECT_TRUE(r.x >= in.x - 0.5f && r.y >= in.y - 0.5f && r.x + r.width <= in.x + in.width + 0.5f &&
                  r.y + r.height <= in.y + in.height + 0.5f)
          << p.path << " at " << Describe(r) << " leaves the safe area " << Describe(in);
      shown.push_back(p);
    }
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(Overlap(shown[i].rect, shown[j].rect))
            << shown[i].path << " at " << Describe(shown[i].rect) << " overlaps " << shown[j].path << " at "
            << Describe(shown[j].rect);
  }
}

}  // namespace
