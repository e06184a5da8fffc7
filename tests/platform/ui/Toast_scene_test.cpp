// Toasts: over every scene, through scene loads, gone after their time, never in the way of a tap.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Toast.h"

namespace kr::test {
namespace {

// Shows toasts through the real engine and reads the result from the persistent scene, where the
// toast's node lives apart from the scene being loaded. Both ends of a test reset the engine, and
// the two empty scenes give a load something to switch between. Time passes by stepping whole
// frames, so a toast's life is measured in engine time and the tests do not wait.
class ToastTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SceneManager::Get().RegisterScene("ToastA", [](Scene&) {});
    SceneManager::Get().RegisterScene("ToastB", [](Scene&) {});
    ASSERT_TRUE(SceneManager::Get().LoadScene("ToastA"));
  }
  void TearDown() override { Engine::Get().Reset(); }
  // Rounds to the nearest whole frame: 0.1 s gives 6 steps of 1/60 s.
  static void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  // Null until a toast has made its root; after one has faded the node is still found, but
  // inactive.
  static Node* Box() {
    Node* root = SceneManager::Get().GetPersistentScene().Find("Toast");
    return root ? root->Find("Box") : nullptr;
  }
};

TEST_F(ToastTest, ShowsOverEveryCanvasThroughASceneLoadUntilItsTimeIsUp) {
  Toast::Show("Copied to the clipboard");
  ASSERT_NE(Box(), nullptr);
  EXPECT_TRUE(Box()->IsActiveInHierarchy());
  EXPECT_EQ(Toast::Current(), "Copied to the clipboard");
  EXPECT_GT(Canvas::RootOf(Box())->sortingOrder, 1000) << "above the transition cover";
  EXPECT_FALSE(Box()->GetComponent<UiImage>()->raycastTarget);

  Seconds(1.0f);
  ASSERT_TRUE(SceneManager::Get().LoadScene("ToastB"));
  Seconds(1.0f);
  EXPECT_EQ(Toast::Current(), "Copied to the clipboard");
  // Paused games still see it go: its clock is the unscaled one.
  Time::SetTimeScale(0.0f);
  // Two seconds have already run, so they come off the total; the extra 0.1 s steps past the end.
  Seconds(Toast::kShowSeconds + Toast::kFadeSeconds - 2.0f + 0.1f);
  EXPECT_EQ(Toast::Current(), "");
  EXPECT_FALSE(Box()->activeSelf());
  Time::SetTimeScale(1.0f);
}

TEST_F(ToastTest, ANewMessageReplacesTheOneShowingAndGetsItsOwnTime) {
  Toast::Show("first");
  Seconds(Toast::kShowSeconds - 0.5f);
  Toast::Show("second");
  // This goes half a second past the end of the first message's show time, so a clock carried over
  // would show here.
  Seconds(1.0f);
  EXPECT_EQ(Toast::Current(), "second");
  EXPECT_EQ(SceneManager::Get().GetPersistentScene().RootCount(), 1u) << "one toast at a time";
  Seconds(Toast::kShowSeconds + Toast::kFadeSeconds);
  EXPECT_EQ(Toast::Current(), "");
}

}  // namespace
}  // namespace kr::test
