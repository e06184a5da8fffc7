/*
 * Builds clips from 16-bit or float samples. Both factories take over the sample vector and fill
 * just the one that matches the format; SampleAt hides the difference.
 */
#include "platform/audio/AudioClip.h"

#include <cassert>

namespace kr {

AudioClip::AudioClip(std::string name, int channels, Format format)
    : name_(std::move(name)), channels_(channels), format_(format) {
  // The factories divide by `channels`, so it must not be zero.
  assert(channels == 1 || channels == 2);
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, std::vector<int16_t> samples) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, Format::Int16);
  // Integer division drops a partial frame: 7 stereo samples give 3 frames, and the resize keeps
  // 6.
  clip->frames_ = samples.size() / static_cast<size_t>(channels);
  samples.resize(clip->frames_ * static_cast<size_t>(channels));
  clip->int16_ = std::move(samples);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFloat(std::string name, int channels, std::vector<float> samples) {
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, Format::Float32);
  clip->frames_ = samples.size() / static_cast<size_t>(channels);
  samples.resize(clip->frames_ * static_cast<size_t>(channels));
  clip->float_ = std::move(samples);
  return clip;
}

float AudioClip::SampleAt(size_t i) const {
  // -32768 becomes exactly -1, and 32767 just under 1.
  if (format_ == Format::Int16) return static_cast<float>(int16_[i]) / 32768.0f;
  return float_[i];
}

}  // namespace kr
