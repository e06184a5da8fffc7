// UI tweens: image and text fades keep the colour, colour, canvas group fade, rect moves; a tween
// dies with its target.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::UiFixture;

namespace {
// Starts tweens on live UI components, steps frames of 1/60 s and reads the animated fields back.
// The fixture's engine drives the tweens, so a duration turns into a frame count. One test follows
// values to their ends, the other removes the target part way.
class UiTweensTest : public UiFixture {};
}  // namespace

TEST_F(UiTweensTest, FadesColoursAndMovesReachTheirEnds) {
  Node* n = Box("Panel", {0, 0}, {100, 100});
  auto* image = n->GetComponent<UiImage>();
  image->color = Color(0.2f, 0.4f, 0.6f, 1.0f);
  auto* text = n->CreateChild("Label")->AddComponent<Text>();
  auto* group = n->AddComponent<CanvasGroup>();
  auto* rt = RectTransform::Of(n);

  // Linear, so the value half way is known exactly; the moves below keep the default ease and are
  // only checked to lie between their ends.
  Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
  Tweens::ColorTo(text, Color(1, 0, 0, 0.5f), 0.5f);
  Tweens::Fade(group, 0.25f, 0.5f);
  Tweens::AnchorPos(rt, Vec2(300, 200), 0.5f);
  Tweens::SizeDelta(rt, Vec2(50, 60), 0.5f);
  // 15 frames are 0.25 s of the 0.5 s.
  Frame(15);  // half way
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  EXPECT_GT(rt->anchoredPosition.x, 0.0f);
  EXPECT_LT(rt->anchoredPosition.x, 300.0f);
  // 31 frames in all, one more than 0.5 s needs, so rounding in the summed time cannot leave a
  // tween unfinished.
  Frame(16);
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(image->color.r, 0.2f);  // a fade leaves the colour alone
  EXPECT_EQ(text->color, Color(1, 0, 0, 0.5f));
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(rt->anchoredPosition, Vec2(300, 200));
  EXPECT_EQ(rt->sizeDelta, Vec2(50, 60));
}

TEST_F(UiTweensTest, ATweenDiesWithItsTarget) {
  Node* n = Box("Panel", {0, 0}, {100, 100});
  Tween t = Tweens::Fade(n->GetComponent<UiImage>(), 0.0f, 1.0f);
  Frame();
  Node::Destroy(n);
  // Three frames of a one-second fade have run, so the tween cannot have ended by finishing.
  Frame(2);
  EXPECT_FALSE(t.IsActive());
}
