// Reading and writing clips as WAV files (PCM 16-bit or 32-bit float, mono or stereo, 44.1 kHz).
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace kr {

class WavFile {
 public:
  // False with `error` naming the file and the problem.
  static bool Write(const AudioClip& clip, const std::filesystem::path& path, std::string& error);
  // Null with `error` naming the file and what is wrong with it; the clip is named after the file's stem.
  static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path, std::string& error);
};

}  // namespace kr
