// The synthesised sounds: lengths, levels, clean starts and ends, the music's seamless loop.
#include "sound/SoundSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClipLibrary.h"

namespace kr::test {
namespace {

// Measures the synthesised clips sample by sample instead of comparing them with recordings.
// Measure gives the peak and RMS of a stretch, Crossings gives a rough pitch, and the loop tests
// compare the jump from the last sample back to the first with the jumps inside the clip. The
// remaining tests check that synthesis gives the same samples each time and that filling the
// library again keeps the clips it has.
struct Level {
  float peak = 0;
  float rms = 0;
};

// Covers the samples from `from` up to but not including `to`. In a stereo clip these indices
// count both channels, so a whole clip is measured as one mixed run.
Level Measure(const AudioClip& c, size_t from, size_t to) {
  Level l;
  double sum = 0;
  for (size_t i = from; i < to; ++i) {
    float v = std::abs(c.SampleAt(i));
    l.peak = std::max(l.peak, v);
    sum += static_cast<double>(v) * v;
  }
  // An empty range gives zero instead of dividing by zero.
  l.rms = to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0.0f;
  return l;
}

TEST(SoundSynth, EveryClipHasItsShapeAndAHealthyLevel) {
  struct Case {
    std::shared_ptr<AudioClip> (*make)();
    const char* name;
    float minLength, maxLength;
    int channels;
    // False for the two looping clips, which have to join their own start and so need not fade to
    // silence at the ends.
    bool oneShot;
  };
  const Case cases[] = {
      {SoundSynth::Tock, "tock", 0.05f, 0.2f, 1, true},
      {SoundSynth::HoleIn, "holeIn", 1.0f, 2.5f, 1, true},
      {SoundSynth::Decision, "decision", 0.04f, 0.15f, 1, true},
      {SoundSynth::PullArea, "pullArea", 0.1f, 0.35f, 1, true},
      {SoundSynth::Crown, "crown", 0.3f, 0.8f, 1, true},
      {SoundSynth::MenuMusic, "menuMusic", 8.0f, 16.0f, 2, false},
      {SoundSynth::Thud, "thud", 0.1f, 0.4f, 1, true},
      {SoundSynth::Clink, "clink", 0.3f, 0.9f, 1, true},
      {SoundSynth::Boing, "boing", 0.4f, 0.9f, 1, true},
      {SoundSynth::Hum, "hum", 0.9f, 1.1f, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->format(), AudioClip::Format::Int16);
    EXPECT_GE(clip->length(), c.minLength);
    EXPECT_LE(clip->length(), c.maxLength);
    Level all = Measure(*clip, 0, clip->SampleCount());
    EXPECT_GT(all.peak, 0.6f);   // loud enough to hear next to the others
    EXPECT_LT(all.peak, 0.95f);  // headroom: never clipped
    EXPECT_GT(all.rms, 0.02f);
    if (c.oneShot) {
      // Starts from silence and dies away: no click at either end.
      EXPECT_LT(std::abs(clip->SampleAt(0)), 0.05f);
      // The last hundredth of a second. The one-shot clips are mono, so samples and frames are the
      // same here.
      size_t tail = static_cast<size_t>(0.01 * AudioClip::kFrequency);
      Level end = Measure(*clip, clip->SampleCount() - tail, clip->SampleCount());
      // Relative to the clip's own peak: with a peak of 0.8 the tail must stay under 0.04.
      EXPECT_LT(end.peak, 0.05f * all.peak);
    }
  }
}

TEST(SoundSynth, MusicLoopsWithoutASeamAndUsesBothChannels) {
  auto music = SoundSynth::MenuMusic();
  size_t frames = music->frames();
  // Guards the arithmetic below: with no frames, frames - 1 would wrap round, and the list of
  // steps would be empty.
  ASSERT_GT(frames, 2u);
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE(ch);
    std::vector<float> steps;
    steps.reserve(frames);
    for (size_t f = 0; f + 1 < frames; ++f)
      steps.push_back(std::abs(music->SampleAt((f + 1) * 2 + ch) - music->SampleAt(f * 2 + ch)));
    std::sort(steps.begin(), steps.end());
    // The step that about 99 in 100 others do not exceed. With 1000 steps it is the one at index
    // 990, so a few sharp attacks in the music cannot loosen the limit.
    float typical = steps[steps.size() * 99 / 100];
    // Samples are interleaved, so frame f of channel ch lies at f * 2 + ch. This is the jump the
    // ear meets when the loop restarts.
    float seam = std::abs(music->SampleAt(static_cast<size_t>(ch)) - music->SampleAt((frames - 1) * 2 + ch));
    EXPECT_LE(seam, typical);
  }
  size_t differ = 0;
  for (size_t f = 0; f < frames; ++f)
    if (music->SampleAt(f * 2) != music->SampleAt(f * 2 + 1)) differ++;
  // Left and right must differ in more than half of the frames, which rules out a mono signal
  // copied to both sides.
  EXPECT_GT(differ, frames / 2);
}

// Zero crossings a second over a stretch of a mono clip: roughly twice its main pitch.
float Crossings(const AudioClip& c, double from, double to) {
  size_t a = static_cast<size_t>(from * AudioClip::kFrequency), b = static_cast<size_t>(to * AudioClip::kFrequency);
  int n = 0;
  // Adds one whenever neighbouring samples differ in sign; zero counts as positive, so a silent
  // stretch adds nothing.
  for (size_t i = a + 1; i < b; ++i) n += (c.SampleAt(i - 1) < 0) != (c.SampleAt(i) < 0);
  return static_cast<float>(n / (to - from));
}

TEST(SoundSynth, ThePropSoundsSitWhereTheirThingsDo) {
  // Wood knocks low, glass rings high, a spring wobbles: its pitch swings up and down as it rings.
  EXPECT_LT(Crossings(*SoundSynth::Thud(), 0.01, 0.1), 1200.0f);
  // 4000 crossings a second mean a pitch above about 2000 Hz; the thud's limit of 1200 means one
  // below about 600 Hz.
  EXPECT_GT(Crossings(*SoundSynth::Clink(), 0.01, 0.2), 4000.0f);
  auto boing = SoundSynth::Boing();
  float lo = 1e9f, hi = 0;
  // Windows of 20 ms are short enough to follow the wobble. One crossing in a window counts as 50
  // a second, so the 15% swing asked for below is more than one crossing once the rate passes
  // about 333.
  for (double t = 0.1; t < 0.4; t += 0.02) {
    float c = Crossings(*boing, t, t + 0.02);
    lo = std::min(lo, c);
    hi = std::max(hi, c);
  }
  EXPECT_GT(hi, lo * 1.15f);
  EXPECT_LT(hi, 1200.0f);
}

TEST(SoundSynth, TheHumLoopsWithoutASeam) {
  auto hum = SoundSynth::Hum();
  size_t n = hum->frames();
  std::vector<float> steps;
  for (size_t f = 0; f + 1 < n; ++f) steps.push_back(std::abs(hum->SampleAt(f + 1) - hum->SampleAt(f)));
  std::sort(steps.begin(), steps.end());
  EXPECT_LE(std::abs(hum->SampleAt(0) - hum->SampleAt(n - 1)), steps[steps.size() * 99 / 100]);
}

TEST(SoundSynth, SameSoundsOnEveryRun) {
  auto a = SoundSynth::All();
  auto b = SoundSynth::All();
  // The loop below indexes both lists by the size of the first, so unequal sizes must stop the
  // test.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->int16Samples(), b[i]->int16Samples()) << a[i]->name();
}

TEST(SoundSynth, LibraryGetsEveryClipOnce) {
  SoundSynth::AddToLibrary();
  auto first = AudioClipLibrary::Find("menuMusic");
  for (const char* name : {"tock", "holeIn", "decision", "pullArea", "crown", "menuMusic", "thud", "clink", "boing", "hum"})
    EXPECT_TRUE(AudioClipLibrary::Find(name)) << name;
  SoundSynth::AddToLibrary();
  // Compares pointers, not contents: a second call must leave the same clip object in place rather
  // than swap in an equal copy.
  EXPECT_EQ(AudioClipLibrary::Find("menuMusic"), first);
}

}  // namespace
}  // namespace kr::test
