/*
 * Converts clips to and from RIFF/WAVE bytes, with the whole file held in memory. Write lays out a
 * 44-byte header and then the samples. Read walks the chunks in whatever order they come, judges
 * the format only after the walk, and then decodes the samples. Both use the byte helpers, which
 * fix little-endian order whatever the host uses.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kr {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;

// Low byte first: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four characters, so a tag must have that many; hence the space in "fmt ".
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}
uint16_t Get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

bool WavFile::Write(const AudioClip& clip, const std::filesystem::path& path, std::string& error) {
  bool isFloat = clip.format() == AudioClip::Format::Float32;
  uint16_t bits = isFloat ? 32 : 16;
  uint16_t channels = static_cast<uint16_t>(clip.channels());
  uint32_t dataBytes = static_cast<uint32_t>(clip.SampleCount() * (bits / 8));
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own 8-byte header: 2000 data bytes give 2036 here and a file of
  // 2044.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, isFloat ? kFloat : kPcm);
  Put16(out, channels);
  Put32(out, AudioClip::kFrequency);
  // Bytes a second, then bytes a frame: 16-bit stereo gives 44100 * 2 * 2 = 176400 and 4.
  Put32(out, AudioClip::kFrequency * channels * (bits / 8));
  Put16(out, static_cast<uint16_t>(channels * (bits / 8)));
  Put16(out, bits);
  PutTag(out, "data");
  // Samples take 2 or 4 bytes, so this size is even and no pad byte has to follow the data.
  Put32(out, dataBytes);
  for (size_t i = 0; i < clip.SampleCount(); ++i) {
    if (isFloat) {
      uint32_t u;
      float f = clip.floatSamples()[i];
      // Copies the float's bit pattern; a cast would convert the value instead.
      std::memcpy(&u, &f, 4);
      Put32(out, u);
    } else {
      Put16(out, static_cast<uint16_t>(clip.int16Samples()[i]));
    }
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = path.string() + ": cannot be opened for writing";
    return false;
  }
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    error = path.string() + ": writing failed";
    return false;
  }
  return true;
}

std::shared_ptr<AudioClip> WavFile::Read(const std::filesystem::path& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path.string() + ": cannot be opened";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Sets the error and hands back the null that Read returns.
  auto fail = [&](const std::string& what) {
    error = path.string() + ": " + what;
    return nullptr;
  };
  // The size test comes first, so both comparisons stay within the bytes read.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  uint16_t formatTag = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  uint32_t dataBytes = 0;
  size_t pos = 12;
  // Needs a full 8-byte chunk header; a shorter tail is ignored.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    uint32_t size = Get32(chunk + 4);
    // The loop condition keeps this subtraction from wrapping. Past this test the chunk's whole
    // body lies inside the buffer, which the reads below rely on.
    if (size > bytes.size() - pos - 8)
      return fail("chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The last field read, the bit depth at chunk + 22, ends exactly 16 bytes into the body.
      if (size < 16) return fail("format chunk is too short");
      formatTag = Get16(chunk + 8);
      channels = Get16(chunk + 10);
      rate = Get32(chunk + 12);
      bits = Get16(chunk + 22);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Points into the loaded bytes, so they must stay unchanged until the samples are decoded.
      data = chunk + 8;
      dataBytes = size;
    }
    // A body of 5 bytes moves on by 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  if (channels != 1 && channels != 2) return fail(std::to_string(channels) + " channels (1 or 2 are supported)");
  if (rate != static_cast<uint32_t>(AudioClip::kFrequency))
    return fail(std::to_string(rate) + " Hz (44100 Hz is supported)");
  std::string name = path.stem().string();
  if (formatTag == kPcm && bits == 16) {
    // Rounds down, so a stray last byte is dropped: 5 bytes give 2 samples.
    std::vector<int16_t> samples(dataBytes / 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(Get16(data + 2 * i));
    return AudioClip::FromInt16(name, channels, std::move(samples));
  }
  if (formatTag == kFloat && bits == 32) {
    std::vector<float> samples(dataBytes / 4);
    for (size_t i = 0; i < samples.size(); ++i) {
      uint32_t u = Get32(data + 4 * i);
      std::memcpy(&samples[i], &u, 4);
    }
    return AudioClip::FromFloat(name, channels, std::move(samples));
  }
  return fail("sample format " + std::to_string(formatTag) + " with " + std::to_string(bits) +
              " bits (16-bit PCM or 32-bit float are supported)");
}

}  // namespace kr
