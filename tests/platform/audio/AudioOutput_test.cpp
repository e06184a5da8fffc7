// The mixer output follows the audio model: channels per playing source, volume, pause, stop, fallback.
#include "platform/audio/AudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

namespace kr::test {
namespace {

// Checks that the mixer's channels mirror what the audio sources say about themselves. Tests
// change sources and the listener volume, call AudioOutput::Update to carry that state over, and
// then ask SDL_mixer directly what each channel is doing. The driver is picked through
// SDL_AUDIODRIVER, so it has to be set before Open, and the fixture puts the process's own value
// back afterwards. Clips are sine tones made in memory, in either sample format, with the sample
// count multiplied by the channels.
std::shared_ptr<AudioClip> Tone(double seconds, int channels, bool asFloat) {
  size_t n = static_cast<size_t>(seconds * AudioClip::kFrequency) * static_cast<size_t>(channels);
  if (asFloat) {
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = 0.2f * std::sin(static_cast<float>(i) * 0.05f);
    return AudioClip::FromFloat("floatTone", channels, std::move(s));
  }
  std::vector<int16_t> s(n);
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(i) * 0.05));
  return AudioClip::FromInt16("tone", channels, std::move(s));
}

class AudioOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* env = getenv("SDL_AUDIODRIVER");
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    savedDriver = env ? env : "";
    // Kept apart from the value so that an unset variable is unset again in TearDown, not set to
    // an empty string.
    hadDriver = env != nullptr;
    Engine::Get().Reset();
    SceneManager::Get().RegisterScene("OutputTest", [](Scene&) {});
    ASSERT_TRUE(SceneManager::Get().LoadScene("OutputTest"));
    AudioListener::volume = 1.0f;
    // The callback captures the fixture, so it has to be unsubscribed before the fixture goes
    // away. Only warnings are kept; the fallback tests read them.
    token = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Warning) warnings.push_back(m);
    });
  }
  void TearDown() override {
    Log::Unsubscribe(token);
    AudioOutput::Close();
    Engine::Get().Reset();
    AudioListener::volume = 1.0f;
    if (hadDriver)
      setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }
  // Needs the active scene that SetUp loads. The source is returned stopped, so each test decides
  // when it plays.
  AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip) {
    auto* s = SceneManager::Get().GetActiveScene()->CreateNode("Speaker")->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  void OpenDummy() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioOutput::Open());
    // Open also succeeds through its fallback, so the name is checked as well as the result.
    ASSERT_EQ(AudioOutput::DriverName(), "dummy");
  }

  std::string savedDriver;
  bool hadDriver = false;
  std::vector<std::string> warnings;
  int token = 0;
};

TEST_F(AudioOutputTest, FallsBackToTheDummyDriverWhenTheDeviceDoesNotOpen) {
  setenv("SDL_AUDIODRIVER", "kr_no_such_driver", 1);
  ASSERT_TRUE(AudioOutput::Open());
  EXPECT_EQ(AudioOutput::DriverName(), "dummy");
  // Exactly one warning: the fallback is reported once, and nothing else complains on the way.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("'dummy'"), std::string::npos) << warnings[0];
}

TEST_F(AudioOutputTest, RunsSilentWhenNoDriverOpens) {
  setenv("SDL_AUDIODRIVER", "kr_no_such_driver", 1);
  // The argument replaces the fallback driver. With both names unknown nothing can open, and Open
  // reports that by returning false.
  EXPECT_FALSE(AudioOutput::Open("kr_no_such_fallback"));
  EXPECT_FALSE(AudioOutput::IsOpen());
  EXPECT_NE(warnings.back().find("runs silent"), std::string::npos) << warnings.back();
  AudioSource* s = NewSource(Tone(2.0, 1, false));
  s->Play();
  // Update has to work with no output open; the source then simply has no channel, which ChannelOf
  // reports as -1.
  AudioOutput::Update();
  EXPECT_EQ(AudioOutput::ChannelOf(s), -1);
  EXPECT_TRUE(s->isPlaying());  // the model does not care whether anything is heard
}

TEST_F(AudioOutputTest, ChannelsFollowPlayVolumePauseAndStop) {
  OpenDummy();
  AudioSource* a = NewSource(Tone(5.0, 1, false));
  // A stereo float clip next to a mono 16-bit one, so both sample formats and both channel counts
  // reach the mixer.
  AudioSource* b = NewSource(Tone(5.0, 2, true));
  a->volume = 0.5f;
  AudioListener::volume = 0.8f;
  a->Play();
  b->Play();
  AudioOutput::Update();
  int ca = AudioOutput::ChannelOf(a);
  int cb = AudioOutput::ChannelOf(b);
  ASSERT_GE(ca, 0);
  ASSERT_GE(cb, 0);
  EXPECT_NE(ca, cb);
  EXPECT_EQ(Mix_Playing(ca), 1);
  EXPECT_EQ(Mix_Playing(cb), 1);
  // A volume of -1 asks Mix_Volume for the current value without changing it. Source and listener
  // volumes multiply: 0.5 * 0.8 * 128 = 51.2, rounded to 51.
  EXPECT_EQ(Mix_Volume(ca, -1), static_cast<int>(std::lround(0.5 * 0.8 * MIX_MAX_VOLUME)));

  // The listener's volume reaches channels that are already playing at the next Update, with no
  // new Play.
  AudioListener::volume = 0.0f;
  AudioOutput::Update();
  EXPECT_EQ(Mix_Volume(ca, -1), 0);
  EXPECT_EQ(Mix_Volume(cb, -1), 0);

  // Pause changes only the source; the channel follows at the Update after it. The same goes for
  // UnPause and Stop below.
  a->Pause();
  AudioOutput::Update();
  EXPECT_EQ(Mix_Paused(ca), 1);
  a->UnPause();
  AudioOutput::Update();
  EXPECT_EQ(Mix_Paused(ca), 0);

  a->Stop();
  AudioOutput::Update();
  EXPECT_EQ(AudioOutput::ChannelOf(a), -1);
  // The channel number was saved while the source still had one, so the mixer can be asked about
  // it after the source has let it go.
  EXPECT_EQ(Mix_Playing(ca), 0);
  EXPECT_EQ(Mix_Playing(cb), 1);
  EXPECT_EQ(AudioOutput::VoiceCount(), 1);
}

TEST_F(AudioOutputTest, TheModelDecidesWhenASoundEndsOrGoes) {
  OpenDummy();
  AudioSource* shortOne = NewSource(Tone(0.2, 1, false));
  AudioSource* doomed = NewSource(Tone(5.0, 1, false));
  shortOne->Play();
  doomed->Play();
  AudioOutput::Update();
  // Both channels are noted now, since the checks after the destroy must not go through the doomed
  // source.
  int cs = AudioOutput::ChannelOf(shortOne);
  int cd = AudioOutput::ChannelOf(doomed);
  ASSERT_GE(cs, 0);
  ASSERT_GE(cd, 0);
  // Headless frames run far faster than the device: the model says the clip is over, so it is.
  for (int i = 0; i < 13; ++i) Engine::Get().Frame(1.0 / 60.0);
  ASSERT_FALSE(shortOne->isPlaying());
  Node::Destroy(doomed->GetNode());
  AudioOutput::Update();
  EXPECT_EQ(Mix_Playing(cs), 0);
  EXPECT_EQ(Mix_Playing(cd), 0);
  EXPECT_EQ(AudioOutput::VoiceCount(), 0);

  shortOne->Play();  // a restart gets a voice again
  AudioOutput::Update();
  EXPECT_GE(AudioOutput::ChannelOf(shortOne), 0);
}

}  // namespace
}  // namespace kr::test
