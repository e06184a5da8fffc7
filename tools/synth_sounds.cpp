// Writes the game's synthesised sounds as WAV files into a folder, for listening.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/audio/WavFile.h"
#include "sound/SoundSynth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  // An existing folder leaves ec clear, so the tool can be rerun on it; passing ec also reports
  // filesystem failures here instead of throwing.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot create the folder: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  int failures = 0;
  for (const auto& clip : SoundSynth::All()) {
    std::filesystem::path file = folder / (clip->name() + ".wav");
    std::string error;
    // A failed clip is reported and counted, but the remaining clips are still written.
    if (!kr::WavFile::Write(*clip, file, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      failures++;
      continue;
    }
    std::printf("%s  %.3f s  %d ch\n", file.c_str(), clip->length(), clip->channels());
  }
  // Collapses the count to 1, because a raw count of 256 would reach a POSIX shell as 0.
  return failures ? 1 : 0;
}
