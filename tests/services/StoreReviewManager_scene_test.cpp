// The review manager's one-at-a-time instance: found, made on demand, made again after a scene change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "services/StoreReviewManager.h"

namespace {

// Checks how StoreReviewManager::Instance() gets its object: it returns one found in the active
// scene, makes one on a node of its own if there is none, and gives null when no scene is loaded.
// Two small scenes drive this, ReviewA being empty and ReviewB holding a manager on a node called
// Placed, so the node's name tells a found manager from a made one. Error messages are collected
// through a log subscription that lasts as long as each test.
class StoreReviewManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    kr::Engine::Get().Reset();
    kr::SceneManager::Get().RegisterScene("ReviewA", [](kr::Scene&) {});
    kr::SceneManager::Get().RegisterScene("ReviewB", [](kr::Scene& s) {
      s.CreateNode("Placed")->AddComponent<StoreReviewManager>();
    });
    token = kr::Log::Subscribe([this](const std::string& m, const std::string&, kr::LogType t) {
      if (t == kr::LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    // The subscriber captures this, so it has to go before the fixture is destroyed; a later error
    // would otherwise write into a dead errors list.
    kr::Log::Unsubscribe(token);
    kr::Engine::Get().Reset();
  }
  static void Frame() { kr::Engine::Get().Frame(1.0 / 60.0); }
  std::vector<std::string> errors;
  int token = 0;
};

}  // namespace

TEST_F(StoreReviewManagerTest, TheFirstUseMakesOneAndLaterUsesInTheSceneGetTheSameOne) {
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("ReviewA"));
  StoreReviewManager* first = StoreReviewManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetNode()->name, "StoreReviewManager");
  EXPECT_EQ(first->GetNode()->GetScene(), kr::SceneManager::Get().GetActiveScene());
  // Lets the new manager live through a frame, so the second call is tested on one that is already
  // running.
  Frame();
  EXPECT_EQ(StoreReviewManager::Instance(), first);
  EXPECT_EQ(kr::SceneManager::Get().GetActiveScene()->Find("StoreReviewManager"), first->GetNode());
  EXPECT_TRUE(errors.empty());
}

TEST_F(StoreReviewManagerTest, OneInTheSceneIsFoundInsteadOfMakingAnother) {
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("ReviewB"));
  StoreReviewManager* found = StoreReviewManager::Instance();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetNode()->name, "Placed");
  // No node with the name used for managers made on demand, so the placed one was not doubled.
  EXPECT_EQ(kr::SceneManager::Get().GetActiveScene()->Find("StoreReviewManager"), nullptr);
}

TEST_F(StoreReviewManagerTest, AfterASceneChangeTheNextOneIsFoundOrMade) {
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("ReviewA"));
  StoreReviewManager* made = StoreReviewManager::Instance();
  ASSERT_NE(made, nullptr);
  // The raw pointer dangles once the scene is replaced; the Ref can still be asked whether its
  // object lives.
  kr::Ref<StoreReviewManager> old(made);
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("ReviewB"));
  EXPECT_FALSE(old) << "it went with its scene";
  StoreReviewManager* next = StoreReviewManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->GetNode()->name, "Placed");
  // Back in the empty scene, neither the first manager nor the placed one may be handed out again,
  // so a new one is made.
  ASSERT_TRUE(kr::SceneManager::Get().LoadScene("ReviewA"));
  StoreReviewManager* again = StoreReviewManager::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetNode()->name, "StoreReviewManager");
}

TEST_F(StoreReviewManagerTest, WithNoSceneToPutOneInItSaysSoAndGivesNothing) {
  // SetUp registers scenes but loads none, so there is no active scene to hold a node. The exact
  // list below also shows that one call logs one error.
  EXPECT_EQ(StoreReviewManager::Instance(), nullptr);
  EXPECT_EQ(errors, std::vector<std::string>{"Not Found StoreReviewManager."});
}
