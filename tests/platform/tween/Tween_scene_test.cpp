// Tween timing: ease, delay, sequences with Join and intervals, endless loops, kill, pause and restart.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

using namespace kr;

namespace {
// Steps tweens through engine frames of 1/60 s and compares the animated value with what the ease
// gives at that time. FloatTween ties a test's float to the fixture's node as target, and Seconds
// moves the clock. No real time passes, so a value halfway through a tween can be checked closely.
// The engine is reset around each test, so no tween carries over.
class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    node = SceneManager::Get().GetPersistentScene().CreateNode("t");
  }
  void TearDown() override { Engine::Get().Reset(); }
  void Seconds(double s) {
    // Rounds to the nearest frame, so 0.3 s is 18 frames even if the product comes out slightly
    // below 18.
    int n = static_cast<int>(s * 60.0 + 0.5);
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  // The getter and setter keep the raw pointer, so the float must live as long as frames are
  // stepped with the tween active.
  Tween FloatTween(float* v, float end, float duration) {
    return Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, end, duration, node);
  }
  Node* node = nullptr;
};
}  // namespace

TEST_F(TweenTest, DefaultEaseIsQuadraticOut) {
  float v = 0;
  FloatTween(&v, 1.0f, 1.0f);
  Seconds(0.5);
  // Quadratic out at half time is 1 - 0.5 * 0.5 = 0.75.
  EXPECT_NEAR(v, 0.75f, 1e-4f);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenTest, EasesAtHalfway) {
  struct Case {
    Ease ease;
    float half;
  } cases[] = {{Ease::Linear, 0.5f}, {Ease::InQuad, 0.25f}, {Ease::OutQuad, 0.75f}, {Ease::InOutQuad, 0.5f}};
  for (auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndCompletionRunsOnce) {
  float v = 2;
  int completes = 0;
  FloatTween(&v, 4.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] { completes++; });
  Seconds(0.5);
  EXPECT_NEAR(v, 2.0f, 1e-3f);
  Seconds(0.25);
  // 0.75 s less the 0.5 s delay is half of the duration, so the value is halfway from 2 to 4.
  EXPECT_NEAR(v, 3.0f, 1e-4f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(v, 4.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStarts) {
  float v = 0;
  FloatTween(&v, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  v = 5;  // changed during the delay
  Seconds(1.0);
  // Halfway from 5 to 10. A start value taken at creation would give 5 instead.
  EXPECT_NEAR(v, 7.5f, 1e-3f);
}

TEST_F(TweenTest, SequenceAppendJoinAndInterval) {
  float a = 0, b = 0, c = 0;
  Sequence seq;
  seq.Append(FloatTween(&a, 1.0f, 0.5f).SetEase(Ease::Linear));
  seq.Join(FloatTween(&b, 1.0f, 0.5f).SetEase(Ease::Linear));
  seq.AppendInterval(0.5f);
  seq.Append(FloatTween(&c, 1.0f, 0.5f).SetEase(Ease::Linear));
  // The joined pair counts once: 0.5 + 0.5 for the interval + 0.5.
  EXPECT_FLOAT_EQ(seq.AsTween().Duration(), 1.5f);
  Seconds(0.25);
  EXPECT_NEAR(a, 0.5f, 1e-3f);
  EXPECT_NEAR(b, 0.5f, 1e-3f) << "a joined tween runs alongside";
  EXPECT_FLOAT_EQ(c, 0.0f);
  // Brings the time to 0.75 s, in the middle of the interval that runs from 0.5 to 1.0 s.
  Seconds(0.5);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.0f) << "the interval holds";
  Seconds(0.5);
  EXPECT_NEAR(c, 0.5f, 1e-3f);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(c, 1.0f);
  EXPECT_FALSE(seq.AsTween().IsActive());
}

TEST_F(TweenTest, EndlessSequenceLoopsBackToItsStart) {
  // The marker pulse: up over 0.3 s, back over 0.3 s, forever.
  Sequence seq;
  seq.Append(Tweens::Scale(node, 16.0f, 0.3f).SetEase(Ease::Linear));
  seq.Append(Tweens::Scale(node, 15.0f, 0.3f).SetEase(Ease::Linear));
  seq.SetLoops(-1);
  // Set before any frame runs, so the first tween rises from 15.
  node->SetLocalScale(Vec3(15.0f));
  Seconds(0.3);
  EXPECT_NEAR(node->GetLocalScale().x, 16.0f, 1e-3f);
  Seconds(0.3);
  EXPECT_NEAR(node->GetLocalScale().x, 15.0f, 1e-3f);
  for (int loop = 0; loop < 20; ++loop) Seconds(0.6);
  // A quarter of the 0.6 s loop is halfway up, so 15.5 shows that the loop still keeps time after
  // twenty more rounds.
  Seconds(0.15);
  EXPECT_NEAR(node->GetLocalScale().x, 15.5f, 0.05f);
  EXPECT_TRUE(seq.AsTween().IsActive());
}

TEST_F(TweenTest, EndlessSimpleLoopAndKill) {
  float v = 0;
  Tween t = FloatTween(&v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  Seconds(2.5);
  // Two whole loops and half of the third.
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  t.Kill();
  Seconds(0.25);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
  float v = 0;
  int completes = 0;
  Tween t = FloatTween(&v, 3.0f, 1.0f).OnComplete([&] { completes++; });
  Seconds(0.1);
  t.Kill(true);
  EXPECT_FLOAT_EQ(v, 3.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, PauseAndRestartFromTheBeginningIncludingDelay) {
  float v = 0;
  Tween t = FloatTween(&v, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  Seconds(1.0);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  t.Pause();
  Seconds(0.5);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  EXPECT_TRUE(t.IsPlaying());
  // Restart puts the start value back at once, before any frame is stepped.
  EXPECT_FLOAT_EQ(v, 0.0f);
  Seconds(0.5);
  EXPECT_NEAR(v, 0.0f, 1e-3f) << "the delay runs again";
  Seconds(0.5);
  EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DiesWithItsTarget) {
  float v = 0;
  Node* other = SceneManager::Get().GetPersistentScene().CreateNode("other");
  Tween t = Tweens::To<float>([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f, other);
  Seconds(0.1);
  Node::Destroy(other);
  // Taken after the node is gone, so any later write by the tween would show.
  float at = v;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(v, at);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ShakeWandersWithinStrengthAndKeepsGoing) {
  node->SetLocalPosition(Vec3(0));
  Tweens::ShakePosition(node, 30.0f, 0.5f, 1, 90.0f, false, false).SetLoops(-1);
  float maxLen = 0;
  int moved = 0;
  Vec3 last = node->GetLocalPosition();
  // Runs 4200 frames, of which more than 3600 must move the node; a shake that stopped after one
  // pass or stood still for long would fall short.
  for (int i = 0; i < 60 * 70; ++i) {
    Engine::Get().Frame(1.0 / 60.0);
    Vec3 p = node->GetLocalPosition();
    maxLen = std::max(maxLen, glm::length(p));
    if (glm::length(p - last) > 1e-6f) moved++;
    last = p;
  }
  EXPECT_LE(maxLen, 0.5f + 1e-4f);
  EXPECT_GT(maxLen, 0.2f);
  EXPECT_GT(moved, 60 * 60);
}

TEST_F(TweenTest, RotateTakesTheShortWayOrTheFullAngle) {
  node->SetEulerAngles(Vec3(0, 350, 0));
  Tweens::Rotate(node, Vec3(0, 10, 0), 1.0f).SetEase(Ease::Linear);
  Seconds(0.5);
  // From 350 to 10 the short way is 20 degrees, with its middle at 0; the long way round would be
  // at 180.
  EXPECT_NEAR(node->GetEulerAngles().y, 0.0f, 0.05f) << "shortest way passes through 0";
  // Lets the first rotation finish, as it would otherwise overwrite the angles set next.
  Seconds(0.6);
  node->SetEulerAngles(Vec3(0, 0, 0));
  Tweens::Rotate(node, Vec3(0, 270, 0), 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  Seconds(0.5);
  // Half of the full 270. The short way would turn 90 degrees backwards and be at 315 here.
  EXPECT_NEAR(node->GetEulerAngles().y, 135.0f, 0.05f);
}
