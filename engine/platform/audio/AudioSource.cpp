/*
 * Keeps playback as a state and a start time and works out the position from the clock when asked,
 * so nothing here needs a per-frame update. Play and UnPause set the start, Pause stores the
 * elapsed seconds, and Elapsed reads whichever of the two fits the state. A clip that runs out
 * leaves the state at Playing; isPlaying finds the end from the clip's length.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace kr {

double AudioSource::Clock() const {
  return useGameTime ? static_cast<double>(Time::TimeMicros()) * 1e-6 : static_cast<double>(Time::unscaledTime());
}

double AudioSource::Elapsed() const {
  switch (state_) {
    case State::Playing:
      return Clock() - startedAt_;
    case State::Paused:
      return pausedAt_;
    default:
      return 0;
  }
}

void AudioSource::Play() {
  if (!clip) return;
  state_ = State::Playing;
  startedAt_ = Clock();
  playCount_++;
}

void AudioSource::Stop() {
  state_ = State::Stopped;
}

void AudioSource::Pause() {
  // A one-shot past its end fails this test although its state is still Playing, so it cannot be
  // paused.
  if (!isPlaying()) return;
  pausedAt_ = Elapsed();
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  // Moves the start back by what was already played: paused at 2 s and resumed at clock 10, it
  // becomes 8.
  startedAt_ = Clock() - pausedAt_;
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip || clip->frames() == 0) return false;
  return loop || Elapsed() < static_cast<double>(clip->length());
}

float AudioSource::time() const {
  if (state_ == State::Stopped || !clip || clip->frames() == 0) return 0;
  double length = clip->length();
  double e = Elapsed();
  // At 7 s into a 3 s clip a loop reads 1 and a one-shot stays at 3.
  return static_cast<float>(loop ? std::fmod(e, length) : std::min(e, length));
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

}  // namespace kr

KR_REGISTER(AudioSource) {
  using kr::AudioSource;
  kr::RegisterClass<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("useGameTime", &AudioSource::useGameTime)
      .Property<bool>(
          "isPlaying", [](AudioSource& s) { return s.isPlaying(); }, nullptr)
      .Property<float>(
          "time", [](AudioSource& s) { return s.time(); }, nullptr)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause);
}
