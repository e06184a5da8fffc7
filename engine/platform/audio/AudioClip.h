// A sound held in memory: 16-bit or float PCM, mono or stereo, at 44.1 kHz.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace kr {

// Immutable once made; sources and the output share it through shared_ptr.
class AudioClip : public Object {
 public:
  static constexpr int kFrequency = 44100;
  enum class Format { Int16, Float32 };

  // Samples are interleaved when stereo; a trailing partial frame is dropped.
  static std::shared_ptr<AudioClip> FromInt16(std::string name, int channels, std::vector<int16_t> samples);
  static std::shared_ptr<AudioClip> FromFloat(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return kFrequency; }
  Format format() const { return format_; }
  size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(static_cast<double>(frames_) / kFrequency); }

  const std::vector<int16_t>& int16Samples() const { return int16_; }  // empty unless Int16
  const std::vector<float>& floatSamples() const { return float_; }    // empty unless Float32
  size_t SampleCount() const { return frames_ * static_cast<size_t>(channels_); }
  // Sample i of the interleaved data, in -1..1 whatever the format.
  float SampleAt(size_t i) const;

  AudioClip(std::string name, int channels, Format format);

 private:
  std::string name_;
  int channels_ = 1;
  Format format_ = Format::Int16;
  size_t frames_ = 0;
  std::vector<int16_t> int16_;
  std::vector<float> float_;
};

}  // namespace kr
