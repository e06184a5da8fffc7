// Rect layout: anchors, pivot, position and size down the tree, scale, screens of other shapes;
// canvas group products; the drawn colour of a graphic.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::UiFixture;

namespace {

class RectLayout : public UiFixture {};

// Compares field by field, so a failure names the side that is off, with a tolerance for rounding
// in the float layout.
void ExpectRect(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

}  // namespace

TEST_F(RectLayout, AnchorsPivotPositionAndSizePlaceTheRectInItsParent) {
  // The world rect is given in canvas units from the bottom left corner, with y pointing up. The
  // local rect is the same box seen from its pivot, so its x and y are minus the pivot times the
  // size.
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect world, local;
  };
  // The size is the span between the anchors plus sizeDelta. For "stretched with margins" the
  // width is 1920 - 40 = 1880, and the centred pivot splits the difference, so x is 20. For
  // "bottom bar" only the x anchors are apart: the width is 1920 - 100 = 1820, while the height is
  // just the 80 given.
  const std::vector<Case> cases = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}, {-50, -50, 100, 100}},
      {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {0, 0, 100, 50}},
      {"top right, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {1710, 960, 200, 100}, {-200, -100, 200, 100}},
      {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}, {-960, -540, 1920, 1080}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}, {-940, -530, 1880, 1060}},
      {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {-100, 80}, {50, 30, 1820, 80}, {-910, 0, 1820, 80}},
      {"pivot top left at the centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {960, 490, 100, 50}, {0, -50, 100, 50}},
      {"middle half", {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 100}, {480, 490, 960, 100}, {-480, -50, 960, 100}},
      {"pivot moves with the position", {0, 0}, {0, 0}, {1, 0}, {300, 0}, {100, 40}, {200, 0, 100, 40}, {-100, 0, 100, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The nodes of earlier cases stay under the canvas; siblings have no effect on each other's
    // rects.
    Node* n = canvas->GetNode()->CreateChild(c.name);
    auto* rt = RectTransform::Of(n);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    ExpectRect(rt->GetWorldRect(), c.world);
    ExpectRect(rt->rect(), c.local);
  }
}

TEST_F(RectLayout, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
  Node* panel = Box("Panel", {100, 100}, {400, 200});
  Node* inner = panel->CreateChild("Inner");
  auto* rt = RectTransform::Of(inner);
  rt->Stretch();
  // With the anchors stretched, a negative size is an inset: 400 - 20 by 200 - 20, centred, which
  // leaves a margin of 10 on each side.
  rt->sizeDelta = Vec2(-20, -20);
  ExpectRect(rt->GetWorldRect(), {110, 110, 380, 180});

  // A node without a rect transform passes its parent's rect on.
  Node* plain = panel->CreateChild("Plain");
  Node* deep = Box(plain, "Deep", {10, 10}, {50, 50});
  ExpectRect(RectTransform::Of(deep)->GetWorldRect(), {110, 110, 50, 50});

  // Scale about the panel's pivot (its bottom left corner here) scales everything below it.
  panel->SetLocalScale(Vec3(2, 2, 1));
  // The inner corner was 10 from the panel's corner and is now 20 away, at 120, and 380 by 180
  // doubles to 760 by 360.
  ExpectRect(rt->GetWorldRect(), {120, 120, 760, 360});
  ExpectRect(rt->rect(), {-190, -90, 380, 180});  // in its own units nothing changed
  // The scale reaches the deep box through the plain node in between: 100 + 2 * 10 = 120, and 50
  // becomes 100.
  ExpectRect(RectTransform::Of(deep)->GetWorldRect(), {120, 120, 100, 100});
}

TEST_F(RectLayout, TheCanvasKeepsItsReferenceUnitsOnOtherScreens) {
  Node* corner = Box("Corner", {0, 0}, {200, 100});
  auto* rt = RectTransform::Of(corner);
  // Anchor and pivot both sit in the top right corner, so the position is an inset from there:
  // 1920 - 10 - 200 = 1710 and 1080 - 20 - 100 = 960.
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(1, 1);
  rt->anchoredPosition = Vec2(-10, -20);

  // Twice the reference size on both axes, so only the scale factor changes and the rect keeps its
  // numbers.
  Input::SetScreenSize(3840, 2160);
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
  ExpectRect(rt->GetWorldRect(), {1710, 960, 200, 100});

  // A wider phone: the canvas grows in width and shrinks in height, the box stays in its corner.
  Input::SetScreenSize(2400, 1080);
  // The width is 1.25 times the reference and the height 1 time. The scale is the geometric mean
  // of the two, about 1.118, which makes the canvas about 2146.6 by 966 units.
  float k = std::sqrt(2400.0f / 1920.0f);
  Vec2 size = canvas->GetSize();
  EXPECT_NEAR(size.x, 2400 / k, 1e-3);
  EXPECT_NEAR(size.y, 1080 / k, 1e-3);
  ExpectRect(rt->GetWorldRect(), {size.x - 210, size.y - 120, 200, 100});
  // The canvas's own rect is the whole canvas, whatever its fields say.
  RectTransform::Of(canvas->GetNode())->sizeDelta = Vec2(5, 5);
  ExpectRect(RectTransform::Of(canvas->GetNode())->GetWorldRect(), {0, 0, size.x, size.y});
}

TEST_F(RectLayout, SetSizeGivesThatSizeWhateverTheAnchorsSpan) {
  Node* bar = canvas->GetNode()->CreateChild("Bar");
  auto* rt = RectTransform::Of(bar);
  // On the 1920 wide canvas these anchors span half the width, 960.
  rt->SetAnchors({0.1f, 0.0f}, {0.6f, 0.5f});
  rt->SetSize({300, 20});
  EXPECT_NEAR(rt->rect().width, 300, 1e-3);
  EXPECT_NEAR(rt->rect().height, 20, 1e-3);
  // SetSize stores the difference to the span, 300 - 960 = -660, so the size would change again if
  // the anchors or the parent did.
  EXPECT_NEAR(rt->sizeDelta.x, 300 - 960, 1e-3);
}

TEST_F(RectLayout, CanvasGroupsMultiplyDownTheTree) {
  Node* outer = Box("Outer", {0, 0}, {500, 500}, false);
  Node* middle = Box(outer, "Middle", {0, 0}, {500, 500}, false);
  Node* leaf = Box(middle, "Leaf", {0, 0}, {100, 100});
  auto* a = outer->AddComponent<CanvasGroup>();
  auto* b = middle->AddComponent<CanvasGroup>();
  a->alpha = 0.5f;
  b->alpha = 0.4f;
  auto* image = leaf->GetComponent<Graphic>();
  image->color = Color(1, 0.5f, 0.25f, 0.5f);

  // The product runs from the node up through its ancestors: 0.5 * 0.4 = 0.2 at the leaf, while
  // the outer node sees only its own 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(outer), 0.5f);
  Color drawn = image->GetDrawColor();
  // The image's own alpha of 0.5 is multiplied by the groups' 0.2.
  EXPECT_FLOAT_EQ(drawn.a, 0.1f);
  EXPECT_FLOAT_EQ(drawn.g, 0.5f);  // groups touch the alpha only

  // The first five fields are the settings of the outer group a and the middle group b; the last
  // two are what the leaf should see. One enabled group saying no is enough, at either level, and
  // the two flags do not influence each other.
  struct Case {
    bool aInteractable, aBlocks, bInteractable, bBlocks, bEnabled;
    bool interactable, blocks;
  };
  const std::vector<Case> cases = {
      {true, true, true, true, true, true, true},
      {false, true, true, true, true, false, true},
      {true, true, false, true, true, false, true},
      {true, false, true, true, true, true, false},
      {true, true, true, false, true, true, false},
      {true, true, false, false, false, true, true},  // a disabled group counts for nothing
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    // Each case writes all five settings, so nothing carries over from the case before.
    a->interactable = c.aInteractable;
    a->blocksRaycasts = c.aBlocks;
    b->interactable = c.bInteractable;
    b->blocksRaycasts = c.bBlocks;
    b->SetEnabled(c.bEnabled);
    EXPECT_EQ(CanvasGroup::InteractableAt(leaf), c.interactable);
    EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(leaf), c.blocks);
  }
  // With the middle group off, its 0.4 drops out of the product and the outer 0.5 remains.
  b->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.5f);
}
