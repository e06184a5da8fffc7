#include "sound/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <future>
#include <system_error>

#include "platform/audio/AudioClipLibrary.h"

namespace {

constexpr double kRate = kr::AudioClip::kFrequency;
constexpr double kTwoPi = 6.283185307179586;

size_t Frames(double seconds) {
  return static_cast<size_t>(std::llround(seconds * kRate));
}

double Midi(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A sine by recurrence: two multiply-adds a sample instead of a call to sin.
struct Sine {
  double k, y1, y2;
  explicit Sine(double hz, double phase = 0) {
    double w = kTwoPi * hz / kRate;
    k = 2.0 * std::cos(w);
    y1 = std::sin(phase - w);
    y2 = std::sin(phase - 2 * w);
  }
  double Next() {
    double y = k * y1 - y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
  double Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483648.0 - 1.0;
  }
};

// Exponential decay by a per-sample factor.
struct Decay {
  double value, factor;
  explicit Decay(double seconds, double start = 1.0) : value(start), factor(std::exp(-1.0 / (seconds * kRate))) {}
  double Next() {
    double v = value;
    value *= factor;
    return v;
  }
};

struct Partial {
  double ratio, gain, decay;
};

// Equal-power gains of a position from -1 (left) to 1 (right).
struct Pan {
  double left, right;
  explicit Pan(double pan) {
    double a = (pan + 1.0) * 0.25 * 3.141592653589793;
    left = std::cos(a);
    right = std::sin(a);
  }
};

// Mono or stereo mix, in floats: the menu music's buffer is the largest thing the game holds at start.
// A looping buffer wraps what runs past its end back to its start.
struct Mix {
  std::vector<float> data;
  int channels;
  bool wrap;
  Mix(double seconds, int ch, bool loop) : data(Frames(seconds) * ch, 0.0f), channels(ch), wrap(loop) {}
  size_t FrameCount() const { return data.size() / channels; }
  void Add(size_t frame, double v, const Pan& pan) {
    size_t n = FrameCount();
    if (frame >= n) {
      if (!wrap) return;
      frame %= n;
    }
    if (channels == 1) {
      data[frame] += static_cast<float>(v);
      return;
    }
    data[frame * 2] += static_cast<float>(v * pan.left);
    data[frame * 2 + 1] += static_cast<float>(v * pan.right);
  }
};

// A struck tone: partials each with their own decay, a short attack and, for notes with a length,
// a release so the next note does not click.
void AddTone(Mix& mix, double at, double hz, double gain, const std::vector<Partial>& partials, double length,
             double attack = 0.003, double release = 0.06, double pan = 0.0) {
  const Pan gains(pan);
  size_t start = Frames(at);
  size_t n = Frames(length + release);
  size_t attackN = std::max<size_t>(1, Frames(attack));
  size_t releaseStart = Frames(length);
  size_t releaseN = std::max<size_t>(1, Frames(release));
  std::vector<Sine> osc;
  std::vector<Decay> env;
  for (const Partial& p : partials) {
    osc.emplace_back(hz * p.ratio);
    env.emplace_back(p.decay, p.gain);
  }
  for (size_t i = 0; i < n; ++i) {
    double v = 0;
    for (size_t p = 0; p < osc.size(); ++p) v += osc[p].Next() * env[p].Next();
    double shape = i < attackN ? static_cast<double>(i) / attackN : 1.0;
    if (i >= releaseStart) shape *= 1.0 - static_cast<double>(i - releaseStart) / releaseN;
    mix.Add(start + i, v * shape * gain, gains);
  }
}

// A burst of noise; `bright` takes the difference of neighbours, which keeps the hiss and drops the rumble.
// Even a sharp hit ramps up over half a millisecond: a jump from silence is heard as a click.
void AddNoise(Mix& mix, double at, double seconds, double decay, double gain, Noise& noise, bool bright,
              double pan = 0.0) {
  const Pan gains(pan);
  size_t start = Frames(at);
  size_t n = Frames(seconds);
  size_t attackN = Frames(0.0005);
  Decay env(decay, gain);
  double last = 0;
  for (size_t i = 0; i < n; ++i) {
    double x = noise.Next();
    double v = bright ? (x - last) * 0.5 : x;
    last = x;
    double shape = i < attackN ? static_cast<double>(i) / attackN : 1.0;
    mix.Add(start + i, v * env.Next() * shape, gains);
  }
}

// A tone whose pitch glides exponentially from `from` to `to`.
void AddSweep(Mix& mix, double at, double seconds, double from, double to, double decay, double gain,
              double pan = 0.0) {
  const Pan gains(pan);
  size_t start = Frames(at);
  size_t n = Frames(seconds);
  Decay env(decay, gain);
  double phase = 0;
  double hz = from;
  double glide = std::pow(to / from, 1.0 / static_cast<double>(n));
  size_t attackN = Frames(0.0005);
  for (size_t i = 0; i < n; ++i) {
    double shape = i < attackN ? static_cast<double>(i) / attackN : 1.0;
    if (i + 64 > n) shape *= static_cast<double>(n - i) / 64.0;
    mix.Add(start + i, std::sin(phase) * env.Next() * shape, gains);
    phase += kTwoPi * hz / kRate;
    hz *= glide;
  }
}

std::shared_ptr<kr::AudioClip> Finish(const char* name, const Mix& mix, double peak) {
  double max = 0;
  for (float v : mix.data) max = std::max(max, static_cast<double>(std::abs(v)));
  double scale = max > 0 ? peak / max : 0.0;
  std::vector<int16_t> pcm(mix.data.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix.data[i] * scale, -1.0, 1.0) * 32767.0));
  return kr::AudioClip::FromInt16(name, mix.channels, std::move(pcm));
}

// A small plastic cup knocked by the ball.
void AddCupClick(Mix& mix, double at, double gain, double hz, Noise& noise) {
  AddNoise(mix, at, 0.006, 0.0015, gain * 0.5, noise, true);
  AddTone(mix, at, hz, gain, {{1.0, 0.7, 0.012}, {2.31, 0.3, 0.006}}, 0.03, 0.0005, 0.01);
}

void AddBell(Mix& mix, double at, double hz, double gain, double ring) {
  AddTone(mix, at, hz, gain, {{1.0, 0.6, ring}, {2.0, 0.25, ring * 0.5}, {3.01, 0.1, ring * 0.3}, {4.2, 0.08, 0.04}},
          ring * 2.5, 0.002, 0.05);
}

}  // namespace

std::shared_ptr<kr::AudioClip> SoundSynth::Tock() {
  Mix mix(0.12, 1, false);
  Noise noise(0x70C4);
  AddNoise(mix, 0.0, 0.01, 0.004, 0.6, noise, true);
  AddTone(mix, 0.0, 1150, 1.0, {{1.0, 0.7, 0.018}, {2.26, 0.3, 0.008}}, 0.1, 0.0005, 0.02);
  AddTone(mix, 0.0, 180, 1.0, {{1.0, 0.4, 0.03}}, 0.1, 0.001, 0.02);
  return Finish("tock", mix, 0.9);
}

std::shared_ptr<kr::AudioClip> SoundSynth::HoleIn() {
  Mix mix(1.75, 1, false);
  Noise noise(0xC0FE);
  // The gaps shrink as the ball settles.
  const double clicks[][3] = {{0.000, 1.00, 1850}, {0.070, 0.80, 1720}, {0.125, 0.65, 1900}, {0.170, 0.50, 1780},
                              {0.205, 0.40, 1830}, {0.232, 0.30, 1760}, {0.252, 0.22, 1810}};
  for (const auto& c : clicks) AddCupClick(mix, c[0], c[1], c[2], noise);
  AddTone(mix, 0.27, 120, 0.5, {{1.0, 1.0, 0.05}}, 0.15, 0.002, 0.03);
  AddBell(mix, 0.35, Midi(88), 0.55, 0.25);  // E6
  AddBell(mix, 0.47, Midi(91), 0.55, 0.25);  // G6
  AddBell(mix, 0.59, Midi(96), 0.65, 0.4);   // C7
  return Finish("holeIn", mix, 0.85);
}

std::shared_ptr<kr::AudioClip> SoundSynth::Decision() {
  Mix mix(0.09, 1, false);
  Noise noise(0xDEC1);
  AddNoise(mix, 0.0, 0.004, 0.001, 0.3, noise, true);
  AddSweep(mix, 0.0, 0.09, 1800, 1200, 0.025, 1.0);
  return Finish("decision", mix, 0.8);
}

std::shared_ptr<kr::AudioClip> SoundSynth::PullArea() {
  Mix mix(0.22, 1, false);
  const std::vector<Partial> soft = {{1.0, 0.8, 0.2}, {3.0, 0.12, 0.05}};
  AddTone(mix, 0.0, Midi(81), 1.0, soft, 0.06, 0.005, 0.02);   // A5
  AddTone(mix, 0.08, Midi(88), 1.0, soft, 0.09, 0.005, 0.04);  // E6
  return Finish("pullArea", mix, 0.75);
}

std::shared_ptr<kr::AudioClip> SoundSynth::Crown() {
  Mix mix(0.55, 1, false);
  // Odd harmonics give it the hollow, bright sound of a coin.
  const std::vector<Partial> coin = {{1.0, 0.7, 0.2}, {3.0, 0.22, 0.1}, {5.0, 0.1, 0.05}};
  AddTone(mix, 0.0, Midi(83), 0.9, coin, 0.07, 0.002, 0.01);                                          // B5
  AddTone(mix, 0.075, Midi(88), 1.0, {{1.0, 0.7, 0.15}, {3.0, 0.22, 0.07}, {5.0, 0.1, 0.04}}, 0.42);  // E6
  return Finish("crown", mix, 0.8);
}

std::shared_ptr<kr::AudioClip> SoundSynth::Thud() {
  Mix mix(0.3, 1, false);
  Noise noise(0x7D0D);
  // Wood: a dull knock, the low body of the board under it and little ring.
  AddNoise(mix, 0.0, 0.02, 0.006, 0.35, noise, false);
  AddTone(mix, 0.0, 150, 1.0, {{1.0, 0.8, 0.06}, {1.9, 0.35, 0.03}, {3.4, 0.15, 0.012}}, 0.24, 0.001, 0.04);
  AddTone(mix, 0.0, 620, 0.4, {{1.0, 0.6, 0.015}, {2.3, 0.3, 0.008}}, 0.06, 0.0005, 0.02);
  return Finish("thud", mix, 0.85);
}

std::shared_ptr<kr::AudioClip> SoundSynth::Clink() {
  Mix mix(0.7, 1, false);
  Noise noise(0xC11C);
  // Glass: a bright tick and high, inharmonic partials that ring on.
  AddNoise(mix, 0.0, 0.004, 0.001, 0.4, noise, true);
  AddTone(mix, 0.0, 2650, 1.0, {{1.0, 0.6, 0.22}, {2.76, 0.3, 0.12}, {5.40, 0.15, 0.06}, {8.93, 0.06, 0.03}}, 0.6,
          0.0005, 0.08);
  AddTone(mix, 0.0, 3420, 0.35, {{1.0, 0.6, 0.15}}, 0.4, 0.0005, 0.08);
  return Finish("clink", mix, 0.8);
}

std::shared_ptr<kr::AudioClip> SoundSynth::Boing() {
  Mix mix(0.7, 1, false);
  const Pan centre(0.0);
  // A spring: a tone that wobbles in pitch, fast at first and calming as it dies away.
  size_t n = Frames(0.68);
  Decay amp(0.22);
  Decay depth(0.3, 0.35);
  double phase = 0, wobble = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double hz = 190.0 * (1.0 + 0.6 * std::exp(-t / 0.05)) * (1.0 + depth.Next() * std::sin(wobble));
    wobble += kTwoPi * 11.0 / kRate;
    phase += kTwoPi * hz / kRate;
    double shape = std::min(1.0, static_cast<double>(i) / Frames(0.002));
    if (i + 256 > n) shape *= static_cast<double>(n - i) / 256.0;
    double v = std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
    mix.Add(i, v * amp.Next() * shape, centre);
  }
  return Finish("boing", mix, 0.8);
}

std::shared_ptr<kr::AudioClip> SoundSynth::Hum() {
  // Every part repeats a whole number of times in the loop, so it joins without a seam.
  constexpr double kLoop = 1.0;
  Mix mix(kLoop, 1, true);
  const Pan centre(0.0);
  Noise noise(0x4B11);
  size_t n = mix.FrameCount();
  // Filtered noise for the rumble, run over two loops. The second loop's start follows on from the
  // first loop's end, so easing the second's tail into the first's makes the join seamless.
  std::vector<double> first(n), rumble(n);
  double lowpass = 0;
  for (size_t i = 0; i < 2 * n; ++i) {
    lowpass += (noise.Next() - lowpass) * 0.02;
    (i < n ? first[i] : rumble[i - n]) = lowpass;
  }
  size_t blend = Frames(0.05);
  for (size_t i = n - blend; i < n; ++i) {
    double w = static_cast<double>(i - (n - blend) + 1) / static_cast<double>(blend);
    rumble[i] = rumble[i] * (1.0 - w) + first[i] * w;
  }
  Sine motor(100), second(200), third(300);
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / kRate;
    double rollers = 0.6 + 0.4 * std::pow(std::sin(3.141592653589793 * 8.0 * t), 8.0);  // 8 rollers a second
    double v = 0.5 * motor.Next() + 0.25 * second.Next() + 0.12 * third.Next() + 2.0 * rumble[i] * rollers;
    mix.Add(i, v * (0.7 + 0.3 * rollers), centre);
  }
  return Finish("hum", mix, 0.7);
}

std::shared_ptr<kr::AudioClip> SoundSynth::MenuMusic() {
  constexpr double kBeat = 60.0 / 128.0;
  constexpr int kBars = 8;
  Mix mix(kBars * 4 * kBeat, 2, true);
  Noise noise(0x5EED);

  struct Note {
    double beat, length;
    int midi;
  };
  // Melody over C  Am  F  G | C  Am  Dm7  G7, in beats from the start of the loop.
  // clang-format off
  const Note melody[] = {
      {0, .5, 76},  {.5, .5, 79},   {1, .5, 84},  {1.5, .5, 79},  {2, 1, 76},    {3, 1, 74},                   // C
      {4, .5, 69},  {4.5, .5, 72},  {5, .5, 76},  {5.5, .5, 81},  {6, 1, 79},    {7, 1, 76},                   // Am
      {8, .5, 77},  {8.5, .5, 81},  {9, .5, 84},  {9.5, .5, 81},  {10, .5, 79},  {10.5, .5, 77},
      {11, .5, 76}, {11.5, .5, 77},                                                                            // F
      {12, 1.5, 79}, {13.5, .5, 74}, {14, 1, 79}, {15, 1, 83},                                                 // G
      {16, .5, 84}, {16.5, .5, 83}, {17, .5, 81}, {17.5, .5, 79}, {18, .5, 76},  {18.5, .5, 79}, {19, 1, 84},  // C
      {20, .5, 81}, {20.5, .5, 79}, {21, .5, 76}, {21.5, .5, 72}, {22, 1, 76},   {23, 1, 81},                  // Am
      {24, .5, 77}, {24.5, .5, 76}, {25, .5, 74}, {25.5, .5, 77}, {26, 1, 81},   {27, 1, 84},                  // Dm7
      {28, 1, 83},  {29, .5, 81},   {29.5, .5, 79}, {30, .5, 77}, {30.5, .5, 74}, {31, 1, 71},                 // G7
  };
  // clang-format on
  struct Chord {
    int root;
    int notes[4];
  };
  const Chord chords[kBars] = {{48, {60, 64, 67, 0}},  {45, {57, 60, 64, 0}}, {41, {57, 60, 65, 0}},
                               {43, {55, 59, 62, 0}},  {48, {60, 64, 67, 0}}, {45, {57, 60, 64, 0}},
                               {38, {57, 60, 62, 65}}, {43, {55, 59, 62, 65}}};

  const std::vector<Partial> lead = {{1.0, 0.8, 0.35}, {2.0, 0.12, 0.12}, {4.0, 0.25, 0.04}};
  const std::vector<Partial> pluck = {{1.0, 0.6, 0.15}, {2.0, 0.3, 0.06}};
  const std::vector<Partial> bass = {{1.0, 0.9, 0.3}, {2.0, 0.25, 0.12}, {3.0, 0.08, 0.06}};

  for (const Note& n : melody)
    AddTone(mix, n.beat * kBeat, Midi(n.midi), 0.42, lead, n.length * kBeat * 0.9, 0.003, 0.08, 0.25);

  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = chords[bar];
    double barStart = bar * 4 * kBeat;
    // Oom-pah bass: root on the strong beats, fifth between.
    for (int beat = 0; beat < 4; ++beat) {
      int note = beat % 2 == 0 ? c.root : c.root + 7;
      AddTone(mix, barStart + beat * kBeat, Midi(note), 0.5, bass, kBeat * 0.8, 0.004, 0.05, 0.0);
    }
    for (int beat = 0; beat < 4; ++beat) {
      double at = barStart + (beat + 0.5) * kBeat;
      for (int note : c.notes)
        if (note) AddTone(mix, at, Midi(note), 0.16, pluck, kBeat * 0.3, 0.002, 0.05, -0.35);
      AddNoise(mix, at, 0.05, 0.015, 0.12, noise, true, 0.3);  // hat
    }
    AddSweep(mix, barStart, 0.25, 110, 45, 0.12, 0.55);              // kick on 1
    AddSweep(mix, barStart + 2 * kBeat, 0.25, 110, 45, 0.12, 0.55);  // and 3
    for (int beat : {1, 3}) {
      double at = barStart + beat * kBeat;
      AddNoise(mix, at, 0.15, 0.05, 0.22, noise, false, -0.1);  // snare
      AddTone(mix, at, 190, 0.2, {{1.0, 1.0, 0.04}}, 0.1, 0.001, 0.03);
    }
  }
  return Finish("menuMusic", mix, 0.8);
}

std::vector<std::shared_ptr<kr::AudioClip>> SoundSynth::All() {
  return {Tock(), HoleIn(), Decision(), PullArea(), Crown(), Thud(), Clink(), Boing(), Hum(), MenuMusic()};
}

void SoundSynth::AddPropSoundsToLibrary() {
  using Maker = std::shared_ptr<kr::AudioClip> (*)();
  const std::pair<const char*, Maker> makers[] = {{"thud", Thud}, {"clink", Clink}, {"boing", Boing}, {"hum", Hum}};
  for (auto& [name, make] : makers)
    if (!kr::AudioClipLibrary::Find(name)) kr::AudioClipLibrary::Add(make());
}

namespace {
std::future<std::vector<std::shared_ptr<kr::AudioClip>>>& Prepared() {
  static std::future<std::vector<std::shared_ptr<kr::AudioClip>>> clips;
  return clips;
}
}  // namespace

void SoundSynth::Prepare() {
  if (Prepared().valid()) return;
  try {
    Prepared() = std::async(std::launch::async, All);
  } catch (const std::system_error&) {
    // No thread to be had: AddToLibrary makes them on the spot.
  }
}

void SoundSynth::AddToLibrary() {
  if (Prepared().valid())
    for (auto& clip : Prepared().get())
      if (!kr::AudioClipLibrary::Find(clip->name())) kr::AudioClipLibrary::Add(clip);
  using Maker = std::shared_ptr<kr::AudioClip> (*)();
  const std::pair<const char*, Maker> makers[] = {{"tock", Tock},         {"holeIn", HoleIn}, {"decision", Decision},
                                                  {"pullArea", PullArea}, {"crown", Crown},   {"menuMusic", MenuMusic}};
  for (auto& [name, make] : makers)
    if (!kr::AudioClipLibrary::Find(name)) kr::AudioClipLibrary::Add(make());
  AddPropSoundsToLibrary();
}
