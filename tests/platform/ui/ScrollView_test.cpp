// A scroll view over a text fitted to its lines: the fitted height, normalized position, scrolling
// to the bottom after adding a line, dragging and the wheel within the ends.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Node.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestSupport.h"

using namespace kr;
using kr::test::UiFixture;

namespace {

std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += (i > 1 ? "\n" : "") + std::string("line ") + std::to_string(i);
  return s;
}

class ScrollView : public UiFixture {
 protected:
  // A 400 × 300 view at (100, 100); the content hangs from its top and fits its text.
  void SetUp() override {
    UiFixture::SetUp();
    Node* view = Box("Log", {100, 100}, {400, 300});
    scroll = view->AddComponent<ScrollRect>();
    Node* content = view->CreateChild("Content");
    auto* rt = RectTransform::Of(content);
    rt->anchorMin = Vec2(0, 1);
    rt->anchorMax = Vec2(1, 1);
    rt->pivot = Vec2(0.5f, 1);
    rt->sizeDelta = Vec2(0, 0);
    text = content->AddComponent<Text>();
    text->fontSize = 30;
    text->raycastTarget = false;
    content->AddComponent<ContentSizeFitter>();
    scroll->content = rt;
  }
  Rect ContentRect() const { return scroll->content->GetWorldRect(); }
  ScrollRect* scroll = nullptr;
  Text* text = nullptr;
};

}  // namespace

TEST_F(ScrollView, TheFitterSizesTheContentToTheLaidOutText) {
  text->text = Lines(20);
  Frame();
  float expected = TextLayout::Layout(text->text, text->Style(), PixelRect{0, 0, 400, 0}).height;
  EXPECT_GT(expected, 20 * 30.0f);  // twenty lines of 30: a real font's lines are taller than its size
  EXPECT_NEAR(ContentRect().height, expected, 1e-3);
  EXPECT_EQ(text->LineCount(), 20);
  float twenty = ContentRect().height;
  text->text = Lines(10);
  Frame();
  EXPECT_NEAR(ContentRect().height * 2, twenty, 30.0f);  // about half, the last line's gap aside
  text->lineSpacing = 2.0f;
  Frame();
  EXPECT_GT(ContentRect().height, twenty * 0.9f);

  // Wrapping at the view's width adds lines.
  text->lineSpacing = 1.0f;
  text->text = std::string(60, 'w').insert(30, " ");
  Frame();
  EXPECT_EQ(text->LineCount(), 2);
}

TEST_F(ScrollView, NormalizedPositionRunsFromTheBottomToTheTop) {
  text->text = Lines(30);
  Frame();
  Rect view{100, 100, 400, 300};
  float range = ContentRect().height - view.height;
  ASSERT_GT(range, 0.0f);
  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);  // starts at the top
  EXPECT_NEAR(ContentRect().max().y, view.max().y, 1e-3);

  scroll->ScrollToBottom();
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-5);
  EXPECT_NEAR(ContentRect().y, view.y, 1e-3);

  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(ContentRect().y, view.y - range * 0.25f, 1e-2);
  Frame();  // the position survives the frame's clamping
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.25f, 1e-4);
}

TEST_F(ScrollView, ScrollToBottomRightAfterAddingALineShowsIt) {
  text->text = Lines(30);
  Frame();
  scroll->ScrollToBottom();
  float before = ContentRect().height;
  text->text += "\nthe newest line";
  scroll->ScrollToBottom();  // same frame: the fitter runs first
  EXPECT_GT(ContentRect().height, before);
  EXPECT_NEAR(ContentRect().y, 100, 1e-3);
}

TEST_F(ScrollView, DraggingAndTheWheelScrollWithinTheEnds) {
  text->text = Lines(30);
  Frame();
  scroll->scrollSensitivity = 40;
  Press({300, 250});
  MoveTo({300, 300});  // dragging up shows what lies below
  float afterDrag = scroll->GetVerticalNormalizedPosition();
  EXPECT_LT(afterDrag, 1.0f);
  EXPECT_NEAR(ContentRect().max().y, 400 + 50, 1e-3);
  MoveTo({300, 5000});
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.0f, 1e-5);
  MoveTo({300, -5000});
  EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f, 1e-5);
  Release();

  scroll->ScrollToBottom();
  Input::QueuePointerMove(300, 250);
  Input::QueueWheel(1);  // wheel up: towards the top
  Frame();
  EXPECT_NEAR(ContentRect().y, 100 - 40, 1e-3);
  Input::QueuePointerMove(900, 900);  // away from the view: it stays put
  Input::QueueWheel(1);
  Frame();
  EXPECT_NEAR(ContentRect().y, 100 - 40, 1e-3);
}

TEST_F(ScrollView, ShortContentStaysAtTheTop) {
  text->text = "one line";
  Frame();
  scroll->ScrollToBottom();
  Frame();
  EXPECT_FLOAT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
  EXPECT_NEAR(ContentRect().max().y, 400, 1e-3);
}
