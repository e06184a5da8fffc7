// Offscreen views draw in the engine's render phase and leave it cleanly, whatever order they go in.
#include "platform/app/OffscreenView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace kr {
namespace {

class OffscreenViewRender : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    // Every drawn frame runs the overlays once: a count of the views that drew.
    overlay = Renderer::Get().AddOverlay([this](UiBatch&, int, int) { draws++; });
  }
  void TearDown() override {
    Renderer::Get().RemoveOverlay(overlay);
    Engine::Get().Reset();
  }
  std::unique_ptr<OffscreenView> View() {
    std::string error;
    auto view = OffscreenView::Create(64, 48, error);
    EXPECT_TRUE(view) << error;
    return view;
  }
  int FrameDraws() {
    draws = 0;
    Engine::Get().Frame(1.0 / 60);
    return draws;
  }
  int overlay = 0;
  int draws = 0;
};

TEST_F(OffscreenViewRender, ViewsLeaveTheRenderPhaseInCreationOrderOrTheReverse) {
  for (bool creationOrder : {true, false}) {
    auto first = View();
    auto second = View();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(FrameDraws(), 2);
    std::unique_ptr<OffscreenView>& goesFirst = creationOrder ? first : second;
    std::unique_ptr<OffscreenView>& goesLast = creationOrder ? second : first;
    goesFirst.reset();
    // Under the sanitizers a hook still calling the freed view is a use after free here.
    EXPECT_EQ(FrameDraws(), 1) << (creationOrder ? "creation order" : "reverse order");
    goesLast.reset();
    EXPECT_EQ(FrameDraws(), 0) << (creationOrder ? "creation order" : "reverse order");
  }
}

}  // namespace
}  // namespace kr
