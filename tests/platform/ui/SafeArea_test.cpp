// The safe area: rect transforms that keep to it, directly on a canvas, are laid out and hit inside it;
// everything else still spans the whole canvas.
#include "platform/ui/SafeArea.h"

#include "UiTestSupport.h"
#include "platform/ui/EventSystem.h"

namespace kr {
namespace {

class SafeAreaTest : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // Twice the reference size, so the pixel insets halve on the canvas.
    Input::SetScreenSize(3840, 2160);
    SafeArea::Set({120, 180, 60, 90});  // pixels: left, right, bottom, top
  }
  void TearDown() override {
    SafeArea::Reset();
    UiFixture::TearDown();
  }
  Node* Placed(Node* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pos, Vec2 size, bool keep) {
    Node* n = parent->CreateChild(name);
    auto* rt = RectTransform::Of(n);
    rt->SetAnchors(anchorMin, anchorMax);
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    rt->keepInSafeArea = keep;
    n->AddComponent<UiImage>();
    return n;
  }
  static Rect World(Node* n) { return RectTransform::Of(n)->GetWorldRect(); }
};

TEST_F(SafeAreaTest, ElementsThatKeepToItMoveInByTheInsetsOfTheirEdges) {
  // In canvas units the insets are left 60, right 90, bottom 30, top 45 on a 1920 × 1080 canvas.
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pos, size;
    Rect expected;
  };
  const Case cases[] = {
      {"top right corner", {1, 1}, {1, 1}, {-60, -60}, {100, 100}, {1920 - 90 - 110, 1080 - 45 - 110, 100, 100}},
      {"bottom left corner", {0, 0}, {0, 0}, {60, 60}, {100, 100}, {60 + 10, 30 + 10, 100, 100}},
      {"top edge centre", {0.5f, 1}, {0.5f, 1}, {0, -50}, {200, 100}, {60 + (1920 - 150) / 2 - 100, 1080 - 45 - 100, 200, 100}},
      {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {60, 30, 1920 - 150, 1080 - 75}},
  };
  for (const Case& c : cases) {
    Node* kept = Placed(canvas->GetNode(), c.name, c.anchorMin, c.anchorMax, c.pos, c.size, true);
    Rect r = World(kept);
    EXPECT_NEAR(r.x, c.expected.x, 0.01f) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 0.01f) << c.name;
    EXPECT_NEAR(r.width, c.expected.width, 0.01f) << c.name;
    EXPECT_NEAR(r.height, c.expected.height, 0.01f) << c.name;
    Node::Destroy(kept);
    Frame();
  }
}

TEST_F(SafeAreaTest, OnlyElementsThatAskAndSitOnACanvasAreMoved) {
  Node* backdrop = Placed(canvas->GetNode(), "Backdrop", {0, 0}, {1, 1}, {0, 0}, {0, 0}, false);
  EXPECT_EQ(World(backdrop), (Rect{0, 0, 1920, 1080}));
  // Below another element the flag means nothing: the parent already placed it.
  Node* inner = Placed(backdrop, "Inner", {1, 1}, {1, 1}, {-50, -50}, {100, 100}, true);
  EXPECT_EQ(World(inner), (Rect{1920 - 100, 1080 - 100, 100, 100}));
  SafeArea::Reset();
  Node* kept = Placed(canvas->GetNode(), "Kept", {1, 1}, {1, 1}, {-50, -50}, {100, 100}, true);
  EXPECT_EQ(World(kept), (Rect{1920 - 100, 1080 - 100, 100, 100})) << "no safe area: nothing moves";
}

TEST_F(SafeAreaTest, TapsLandWhereTheMovedElementIsDrawn) {
  Node* button = Placed(canvas->GetNode(), "Corner", {1, 1}, {1, 1}, {-50, -50}, {100, 100}, true);
  // Drawn at x 1730..1830, y 935..1035: the old place by the very corner is no longer it.
  EXPECT_EQ(EventSystem::Get().Raycast({1780, 985}), button);
  EXPECT_EQ(EventSystem::Get().Raycast({1900, 1060}), nullptr);
}

TEST_F(SafeAreaTest, InsetsWiderThanTheScreenLeaveAnEmptyAreaNotANegativeOne) {
  SafeArea::Set({5000, 5000, -20, 0});
  EXPECT_EQ(SafeArea::Get().bottom, 0) << "a negative inset reads as none";
  Node* kept = Placed(canvas->GetNode(), "Squeezed", {0, 0}, {1, 1}, {0, 0}, {0, 0}, true);
  Rect r = World(kept);
  EXPECT_EQ(r.width, 0);
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x, 1920);
}

}  // namespace
}  // namespace kr
