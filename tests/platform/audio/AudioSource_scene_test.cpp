// Playback state of audio sources, decided from clip length and time with no sound device.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTweens.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"

namespace kr::test {
namespace {

// Tests the playing, paused and stopped states of a source by stepping the engine in fixed frames,
// with no audio output opened. Clips are silent, since only their length matters: seconds times
// the sample rate gives the number of mono samples. The fixture's clip lasts one second, or 60
// frames, and the frame counts in the tests are chosen around that end. Each test starts from a
// reset engine with a fresh scene and a single source.
std::shared_ptr<AudioClip> Clip(double seconds) {
  return AudioClip::FromInt16("clip", 1, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kFrequency)));
}

class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    SceneManager::Get().RegisterScene("AudioTest", [](Scene&) {});
    ASSERT_TRUE(SceneManager::Get().LoadScene("AudioTest"));
    node = SceneManager::Get().GetActiveScene()->CreateNode("Speaker");
    source = node->AddComponent<AudioSource>();
    source->clip = Clip(1.0);
  }
  void TearDown() override { Engine::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }
  Node* node = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotPlaysForTheClipsLengthExactly) {
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(59);  // 0.983 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 59.0f / 60.0f, 1e-3f);
  Frames(1);  // 1.00002 s
  EXPECT_FALSE(source->isPlaying());
  // A sound that ran out keeps its position at the clip's length, unlike a stopped one, which goes
  // back to 0.
  EXPECT_FLOAT_EQ(source->time(), 1.0f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWrapsItsPosition) {
  source->loop = true;
  source->Play();
  // Two whole passes of the one-second clip and half of a third, so the position wraps to 0.5.
  Frames(150);  // 2.5 s
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, RealTimeByDefaultGameTimeWhenAsked) {
  // With game time frozen, the source still moves by 30/60 = 0.5 s, because it follows real time
  // unless told otherwise.
  Time::SetTimeScale(0.0f);
  source->Play();
  Frames(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);

  source->useGameTime = true;
  source->Play();
  // 90 frames are longer than the clip, so a source still on real time would have ended here.
  Frames(90);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  Time::SetTimeScale(0.5f);
  // 60 frames at half speed are 60 * 1/60 * 0.5 = 0.5 s of game time.
  Frames(60);
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseCarriesOn) {
  source->Play();
  Frames(30);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Frames(120);  // longer than the clip: a paused sound does not run out
  EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // Half a second was played before the pause, so 29 more frames reach 59/60 s and the next one
  // ends the clip.
  Frames(29);
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPauseOnlyActOnTheRightState) {
  source->Pause();  // stopped: nothing to pause
  EXPECT_FALSE(source->isPaused());
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  // A sound that ran out counts as stopped, so neither Pause nor UnPause may bring it back.
  Frames(60);  // ran out
  source->Pause();
  EXPECT_FALSE(source->isPaused());
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEnds) {
  source->Play();
  Frames(30);
  // PlayCount goes up even when Play is called on a source that is already playing, which tells a
  // restart from the same sound going on.
  uint64_t plays = source->PlayCount();
  source->Play();
  EXPECT_EQ(source->PlayCount(), plays + 1);
  EXPECT_FLOAT_EQ(source->time(), 0.0f);
  // Without the restart this would be frame 75 of a 60-frame clip, and the sound would be over.
  Frames(45);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.0f);

  source->Pause();
  // Play with no clip, or with a clip of no samples, leaves the source stopped rather than playing
  // for zero time.
  source->clip = nullptr;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->clip = AudioClip::FromInt16("empty", 1, {});
  source->Play();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
  Node* other = SceneManager::Get().GetActiveScene()->CreateNode("Other");
  // Made inactive before the source is added, so the clip and playOnAwake are in place when the
  // node first becomes active.
  other->SetActive(false);
  auto* s = other->AddComponent<AudioSource>();
  s->clip = Clip(2.0);
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  other->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  Frames(10);
  other->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  // Each activation plays from the start again; the ten frames played before the node was switched
  // off are not resumed.
  other->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioSourceTest, VolumeTweenReachesItsClampedEndAndDiesWithTheSource) {
  source->volume = 1.0f;
  Tweens::Volume(source, 0.5f, 0.5f);
  // The tween takes 30 frames: 15 land between the two volumes, and 20 more carry it past its end.
  Frames(15);
  EXPECT_GT(source->volume, 0.5f);
  EXPECT_LT(source->volume, 1.0f);
  Frames(20);
  EXPECT_FLOAT_EQ(source->volume, 0.5f);

  // The target of 3 is above the range, so the volume ends at 1. The tween lasts 6 frames, which
  // 10 cover.
  Tweens::Volume(source, 3.0f, 0.1f);
  Frames(10);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);

  bool completed = false;
  Tweens::Volume(source, 0.0f, 0.5f).OnComplete([&completed] { completed = true; });
  Frames(5);
  Node::Destroy(node);
  // Longer than the 25 frames the tween had left, so its callback would have run by now had the
  // tween outlived its source.
  Frames(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(TweenManager::Get().Count(), 0u);
}

}  // namespace
}  // namespace kr::test
