// A component that plays a clip; whether it is playing is decided here, never by the sound device.
#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace kr {

// Playback is tracked from the clip's length and the clock, so a headless run (fixed frame time,
// no device) behaves exactly like a windowed one; AudioOutput only makes the sound that this says.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1; the output clamps
  bool loop = false;
  bool playOnAwake = false;
  // Real (unscaled) time by default, so a paused game does not stop its sounds.
  bool useGameTime = false;

  // From the start of the clip, also when paused or already playing. Nothing without a clip.
  void Play();
  void Stop();
  // Only a playing source pauses; only a paused one resumes, from where it stood.
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Playback position within the clip, seconds.
  float time() const;
  // Goes up at every Play, so the output can tell a restart from a sound that carries on.
  uint64_t PlayCount() const { return playCount_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double Clock() const;
  double Elapsed() const;

  State state_ = State::Stopped;
  double startedAt_ = 0;
  double pausedAt_ = 0;  // elapsed seconds when paused
  uint64_t playCount_ = 0;
};

}  // namespace kr
