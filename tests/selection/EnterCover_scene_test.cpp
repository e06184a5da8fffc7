// The lock cover's unlock: the padlock body drops, the shackle rises, the cover fades, and it is opened
// 1.1 s after the call; a coin-locked cover opens only for the coin release.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "selection/EnterCover.h"

namespace {

// One cover with the two parts that move. The pointers belong to the engine's scene and are good
// only until the fixture resets it.
struct Cover {
  EnterCover* cover;
  kr::RectTransform* body;
  kr::RectTransform* ring;
};

// Wires by hand the references the cover uses. The starting heights of 10 and 50 are what the
// tests measure movement from.
Cover MakeCover(bool coinLock) {
  kr::Scene& s = kr::SceneManager::Get().GetPersistentScene();
  kr::Node* n = s.CreateNode("Cover");
  auto* c = n->AddComponent<EnterCover>();
  c->canvasGroup = n->AddComponent<kr::CanvasGroup>();
  kr::Node* body = n->CreateChild("LockBody");
  kr::Node* ring = n->CreateChild("LockRing");
  c->lockImage = body;
  c->lockRingImage = ring;
  c->coinLock = coinLock;
  Cover out{c, kr::RectTransform::Of(body), kr::RectTransform::Of(ring)};
  out.body->anchoredPosition = kr::Vec2(4, 10);
  out.ring->anchoredPosition = kr::Vec2(4, 50);
  return out;
}

// Runs whole frames of 1/60 s. Adding 0.5 rounds to the nearest count, so 0.05 s gives 3 frames
// and a product just under a whole number loses none.
void Play(float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) kr::Engine::Get().Frame(1.0 / 60);
}

class EnterCoverTest : public ::testing::Test {
 protected:
  void SetUp() override { kr::Engine::Get().Reset(); }
  void TearDown() override { kr::Engine::Get().Reset(); }
};

}  // namespace

TEST_F(EnterCoverTest, LockOpenMovesThePadlockFadesAndOpensAfterOnePointOneSeconds) {
  Cover c = MakeCover(false);
  Play(0.05f);
  c.cover->LockOpen();
  Play(0.4f);
  // The body has dropped 15, from 10 to -5, and the shackle has risen 30, from 50 to 80.
  EXPECT_NEAR(c.body->anchoredPosition.y, -5, 1e-3f);
  EXPECT_NEAR(c.ring->anchoredPosition.y, 80, 1e-3f);
  EXPECT_FLOAT_EQ(c.body->anchoredPosition.x, 4);
  EXPECT_FLOAT_EQ(c.cover->canvasGroup->alpha, 1);
  // Brings the time since the call to 1.05 s, just short of opening; the next 0.1 s passes 1.1.
  Play(0.65f);
  EXPECT_FALSE(c.cover->opened);
  EXPECT_LT(c.cover->canvasGroup->alpha, 0.2f);
  Play(0.1f);
  EXPECT_TRUE(c.cover->opened);
  EXPECT_FLOAT_EQ(c.cover->canvasGroup->alpha, 0);
  // A second call on an open cover moves nothing.
  c.cover->LockOpen();
  Play(0.5f);
  EXPECT_NEAR(c.body->anchoredPosition.y, -5, 1e-3f);
}

TEST_F(EnterCoverTest, ACoinLockedCoverIgnoresLockOpenButOpensForTheCoinRelease) {
  Cover c = MakeCover(true);
  // Asked three times, so a repeated call cannot wear the lock down either.
  for (int i = 0; i < 3; ++i) {
    c.cover->LockOpen();
    Play(0.5f);
  }
  EXPECT_FALSE(c.cover->opened);
  EXPECT_FLOAT_EQ(c.body->anchoredPosition.y, 10);
  EXPECT_FLOAT_EQ(c.cover->canvasGroup->alpha, 1);
  c.cover->CoinOpen();
  Play(1.2f);
  EXPECT_TRUE(c.cover->opened);
}

TEST_F(EnterCoverTest, ACoverHiddenWhileItsPadlockDropsEndsOpened) {
  Cover c = MakeCover(false);
  Play(0.05f);
  c.cover->LockOpen();
  Play(0.3f);
  // Hidden 0.3 s into the unlock, long before it would finish. The cover must still count as
  // opened 3 frames later and not stay half unlocked.
  c.cover->GetNode()->SetActive(false);
  Play(0.05f);
  EXPECT_TRUE(c.cover->opened);
}
