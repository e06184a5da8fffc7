// WAV files of clips: round trips in both formats and clear errors for files that are not usable.
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace kr::test {
namespace {

// Writes clips to WAV files and reads them back, then feeds the reader files it must refuse. Each
// test works in its own temporary directory, which is removed afterwards. Good files come from
// WavFile::Write itself, while bad ones are built byte by byte through Header and WriteBytes, so a
// header can state what the writer never would. Failures are judged by their message as well as by
// the missing clip.
class WavFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kr-wav-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so pattern holds the real directory
    // name only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    std::filesystem::remove_all(dir, ec);
  }
  void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anything reads it.
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // A canonical header with the given fields and `dataBytes` zero bytes of samples.
  std::string Header(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                     uint32_t claimedData) {
    std::string s;
    // WAV numbers are little-endian, written here by shifting so the host's byte order doesn't
    // matter: 44100 is 0xAC44 and goes out as 44 AC.
    auto p16 = [&s](uint16_t v) { s.push_back(char(v & 0xff)), s.push_back(char(v >> 8)); };
    auto p32 = [&s](uint32_t v) {
      for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    s += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data chunk's header make 36, plus the samples.
    p32(36 + dataBytes);
    s += "WAVEfmt ";
    p32(16);
    p16(format);
    p16(channels);
    p32(rate);
    // Bytes per second, then bytes per sample frame: 44100 Hz mono at 16 bits gives 88200 and 2.
    p32(rate * channels * bits / 8);
    p16(static_cast<uint16_t>(channels * bits / 8));
    p16(bits);
    s += "data";
    // Kept apart from dataBytes so that a header can promise more samples than the file holds.
    p32(claimedData);
    s += std::string(dataBytes, '\0');
    return s;
  }
  std::filesystem::path dir;
};

TEST_F(WavFileTest, ClipsRoundTripInBothFormats) {
  // Includes both ends of the 16-bit range, where a conversion through another type would be
  // likely to clip or round.
  auto mono = AudioClip::FromInt16("mono", 1, {0, 1, -1, 32767, -32768, 1234});
  auto stereo = AudioClip::FromFloat("stereo", 2, {0.0f, -0.5f, 0.25f, 1.0f, -1.0f, 0.125f});
  for (const auto& clip : {mono, stereo}) {
    SCOPED_TRACE(clip->name());
    std::filesystem::path file = dir / (clip->name() + ".wav");
    std::string error;
    ASSERT_TRUE(WavFile::Write(*clip, file, error)) << error;
    auto back = WavFile::Read(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name(), clip->name());
    EXPECT_EQ(back->channels(), clip->channels());
    EXPECT_EQ(back->format(), clip->format());
    EXPECT_EQ(back->int16Samples(), clip->int16Samples());
    EXPECT_EQ(back->floatSamples(), clip->floatSamples());
    // A 44-byte header and then the bare samples: the mono clip's 6 samples of 2 bytes make 44 +
    // 12 = 56 bytes.
    EXPECT_EQ(std::filesystem::file_size(file),
              44 + clip->SampleCount() * (clip->format() == AudioClip::Format::Int16 ? 2 : 4));
  }
}

TEST_F(WavFileTest, UnusableFilesAreRejectedNamingTheFileAndTheProblem) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;
  };
  // After the plain text, each header has one thing wrong, so the message must name that one. The
  // last claims 4000 bytes of samples and has 4.
  const Case cases[] = {
      {"text", "hello, this is not a sound", "not a RIFF/WAVE"},
      {"rate", Header(1, 1, 48000, 16, 4, 4), "48000 Hz"},
      {"channels", Header(1, 6, 44100, 16, 12, 12), "6 channels"},
      {"bits", Header(1, 1, 44100, 8, 4, 4), "8 bits"},
      {"truncated", Header(1, 1, 44100, 16, 4, 4000), "runs past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path file = dir / (std::string(c.name) + ".wav");
    WriteBytes(file, c.bytes);
    std::string error;
    EXPECT_FALSE(WavFile::Read(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(WavFile::Read(dir / "missing.wav", error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

}  // namespace
}  // namespace kr::test
