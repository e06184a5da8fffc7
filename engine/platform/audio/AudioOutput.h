// Sound output through SDL2_mixer: plays what the audio sources say, one mixer channel per source.
#pragma once
#include <string>

namespace kr {

class AudioSource;

// Only the windowed game opens it; headless runs have no output and Update does nothing.
// The windowed loop calls Update once a frame, after Engine::Frame, so the mixer follows every
// Play, Stop, Pause, UnPause and volume change of that frame. The model is never asked back.
class AudioOutput {
 public:
  // Tries the default device, then `fallbackDriver` (SDL's dummy driver plays into nothing, which
  // keeps timing and code paths alike on machines without a sound card). False: the game runs silent.
  static bool Open(const char* fallbackDriver = "dummy");
  static void Close();
  static bool IsOpen();
  static std::string DriverName();
  static void Update();

  // For tests and diagnostics: the mixer channel playing this source, or -1.
  static int ChannelOf(const AudioSource* source);
  static int VoiceCount();
};

}  // namespace kr
