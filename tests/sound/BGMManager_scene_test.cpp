// Menu music and interface sounds through the small codes of GlobalDatas.SetBGM and SetSE.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "sound/BGMManager.h"
#include "state/GlobalDatas.h"

namespace kr::test {
namespace {

// Drives the menu music and interface sounds through the number codes of GlobalDatas::SetBGM and
// SetSE, then looks at the two audio sources themselves. The fixture builds a scene with a
// BGMManager wired to a music source and an effects source, all playing silent clips made here
// with known names and lengths. Fades and play positions are checked by stepping frames of a
// sixtieth of a second, so the frame counts in the tests stand for times.
std::shared_ptr<AudioClip> Silence(const std::string& name, double seconds) {
  return AudioClip::FromInt16(name, 1, std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kFrequency)));
}

class BGMManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    Engine::Get().Reset();
    GlobalDatas::ResetForTests();
    SceneManager::Get().RegisterScene("BgmTest", [](Scene& s) {
      Node* root = s.CreateNode("Sound");
      auto* musicSource = root->CreateChild("Music")->AddComponent<AudioSource>();
      musicSource->clip = Silence("music", 4.0);
      musicSource->loop = true;
      // The music starts silent, so a first play has a whole fade to go through.
      musicSource->volume = 0.0f;
      auto* seSource = root->CreateChild("SE")->AddComponent<AudioSource>();
      auto* m = root->AddComponent<BGMManager>();
      m->bmgAudio = musicSource;
      m->seAudio = seSource;
      m->quietArea = Silence("quietArea", 0.5);
      m->decision = Silence("decision", 0.1);
      m->pullArea = Silence("pullArea", 0.2);
      m->crown = Silence("crown", 0.6);
      // A known clip from the start lets the tests see whether a code changed the choice or left
      // it alone.
      seSource->clip = m->quietArea;
    });
    ASSERT_TRUE(SceneManager::Get().LoadScene("BgmTest"));
    manager = BGMManager::In.Get();
    ASSERT_NE(manager, nullptr);
    music = manager->bmgAudio.Get();
    se = manager->seAudio.Get();
  }
  void TearDown() override { Engine::Get().Reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(1.0 / 60.0);
  }

  BGMManager* manager = nullptr;
  AudioSource* music = nullptr;
  AudioSource* se = nullptr;
};

TEST_F(BGMManagerTest, PlayFadesTheMusicInOverAQuarterSecond) {
  GlobalDatas::SetBGM(0);
  EXPECT_TRUE(music->isPlaying());
  // 7 frames are 0.117 s, inside the fade; the 10 below bring it to 0.283 s, just past the quarter
  // second.
  Frames(7);
  EXPECT_GT(music->volume, 0.0f);
  EXPECT_LT(music->volume, 1.0f);
  Frames(10);
  EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

TEST_F(BGMManagerTest, PlayWhileThePlayingMusicChangesNothing) {
  GlobalDatas::SetBGM(0);
  Frames(60);
  uint64_t plays = music->PlayCount();
  float at = music->time();
  music->volume = 0.8f;  // a level set by hand: a second fade-in would move it
  GlobalDatas::SetBGM(0);
  Frames(20);
  EXPECT_EQ(music->PlayCount(), plays);
  EXPECT_FLOAT_EQ(music->volume, 0.8f);
  // The position moved on by 20 frames, a third of a second, so the clip was not started again.
  // The 4 s clip does not wrap in this time.
  EXPECT_NEAR(music->time(), at + 20.0f / 60.0f, 1e-3f);
}

// A stop, once begun, runs to its end. A play request 0, 18 or 27 frames later finds the music
// still sounding and is ignored like any play during playback, so the fade goes on to silence.
// After 16 frames (0.27 s) the music is still heard; 40 frames (0.67 s) outlast the fade.
TEST_F(BGMManagerTest, StopFadesOutAndStopsEvenWhenPlayIsAskedDuringTheFade) {
  for (int playAfter : {-1, 0, 18, 27}) {  // frames after the stop; -1: never
    SCOPED_TRACE("play after " + std::to_string(playAfter) + " frames");
    music->Stop();
    music->volume = 0.0f;
    GlobalDatas::SetBGM(0);
    Frames(20);
    ASSERT_FLOAT_EQ(music->volume, 1.0f);
    GlobalDatas::SetBGM(1);
    for (int f = 0; f < 40; ++f) {
      if (f == playAfter) GlobalDatas::SetBGM(0);
      Frames(1);
      if (f == 15) {
        EXPECT_TRUE(music->isPlaying());
        EXPECT_GT(music->volume, 0.0f);
      }
    }
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
  }
}

TEST_F(BGMManagerTest, PauseHoldsTheMusicAndResumeCarriesOnFromThere) {
  GlobalDatas::SetBGM(0);
  Frames(30);
  GlobalDatas::SetBGM(2);
  // Pausing takes effect at once, without a fade or a frame in between.
  EXPECT_FALSE(music->isPlaying());
  float held = music->time();
  Frames(60);
  EXPECT_FLOAT_EQ(music->time(), held);
  GlobalDatas::SetBGM(3);
  EXPECT_TRUE(music->isPlaying());
  Frames(6);
  EXPECT_NEAR(music->time(), held + 0.1f, 1e-3f);
}

// Codes 0, 1 and 2 pick decision, pullArea and crown. Any other code tried here replays the clip
// already set: 3 after 2 gives crown, and 99 after 0 gives decision.
TEST_F(BGMManagerTest, PlaySEPicksTheClipByCodeAndKeepsTheLastForOthers) {
  struct Step {
    int se;
    const char* clip;
  };
  const Step steps[] = {{7, "quietArea"}, {0, "decision"}, {1, "pullArea"},  {2, "crown"},   {3, "crown"},
                        {-1, "crown"},    {0, "decision"}, {99, "decision"}, {1, "pullArea"}};
  uint64_t plays = se->PlayCount();
  for (const Step& s : steps) {
    SCOPED_TRACE("SetSE(0, " + std::to_string(s.se) + ")");
    // Lowered by hand so that the check for 1.0 proves the call sets the volume itself.
    se->volume = 0.3f;
    Frames(3);
    GlobalDatas::SetSE(0, s.se);
    ASSERT_TRUE(se->clip);
    EXPECT_EQ(se->clip->name(), s.clip);
    EXPECT_FLOAT_EQ(se->volume, 1.0f);
    EXPECT_TRUE(se->isPlaying());
    EXPECT_FLOAT_EQ(se->time(), 0.0f);  // from the start
    // Each step adds exactly one play, including those whose code picks no new clip.
    EXPECT_EQ(se->PlayCount(), ++plays);
  }
}

TEST_F(BGMManagerTest, InterfaceSoundStopPauseAndResume) {
  // The crown clip lasts 0.6 s. The frames run while it sounds add up to 23, or 0.38 s, so the
  // silence below comes from the fade and not from the clip running out.
  GlobalDatas::SetSE(0, 2);
  Frames(3);
  GlobalDatas::SetSE(2, 0);
  EXPECT_FALSE(se->isPlaying());
  EXPECT_TRUE(se->isPaused());
  GlobalDatas::SetSE(3, 0);
  EXPECT_TRUE(se->isPlaying());

  GlobalDatas::SetSE(1, 0);
  Frames(10);
  EXPECT_TRUE(se->isPlaying());
  EXPECT_LT(se->volume, 1.0f);
  Frames(10);  // 0.3 s fade
  EXPECT_FALSE(se->isPlaying());
  EXPECT_FLOAT_EQ(se->volume, 0.0f);
  // The fade left the volume at zero; the next play has to restore it or it would not be heard.
  GlobalDatas::SetSE(0, 1);
  EXPECT_FLOAT_EQ(se->volume, 1.0f);
}

TEST_F(BGMManagerTest, UnknownCodesAndAMissingManagerDoNothing) {
  GlobalDatas::SetBGM(4);
  GlobalDatas::SetBGM(-1);
  GlobalDatas::SetSE(4, 0);
  Frames(30);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(se->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.0f);

  // Destroys the component but not its node, so the music and se pointers stay usable below. In
  // reads as empty straight away, without a frame.
  Node::Destroy(manager);
  EXPECT_FALSE(BGMManager::In);
  for (int code = 0; code < 4; ++code) {
    GlobalDatas::SetBGM(code);
    GlobalDatas::SetSE(code, 0);
  }
  Frames(30);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(se->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.0f);
  // SetSE(0, 0) would have switched the clip to decision if it had reached a manager.
  EXPECT_EQ(se->clip->name(), "quietArea");
}

}  // namespace
}  // namespace kr::test
