/*
 * Keeps scaled, unscaled and fixed-step clocks in one shared state, as integers that become float
 * seconds only when read. BeginFrame advances the first two; the fixed clock moves only through
 * AdvanceFixedTime. Between BeginFixedStep and EndFixedStep, time() and deltaTime() answer from
 * the fixed clock instead.
 */
#include "platform/core/Time.h"

#include <cmath>

namespace kr {
namespace {
struct TimeState {
  int64_t timeUs = 0;
  int64_t unscaledUs = 0;
  int64_t deltaUs = 0;
  int64_t unscaledDeltaUs = 0;
  int64_t fixedTimeUs = 0;
  int64_t fixedDeltaUs = 20000;
  float scale = 1.0f;
  int64_t frames = 0;
  bool inFixed = false;
};
TimeState& S() {
  static TimeState s;
  return s;
}
float Sec(int64_t us) { return static_cast<float>(static_cast<double>(us) * 1e-6); }
}  // namespace

float Time::time() { return Sec(S().inFixed ? S().fixedTimeUs : S().timeUs); }
float Time::deltaTime() { return Sec(S().inFixed ? S().fixedDeltaUs : S().deltaUs); }
float Time::unscaledTime() { return Sec(S().unscaledUs); }
float Time::unscaledDeltaTime() { return Sec(S().unscaledDeltaUs); }
float Time::fixedDeltaTime() { return Sec(S().fixedDeltaUs); }
float Time::timeScale() { return S().scale; }
// Negative scales become 0, which stops scaled time while unscaled time runs on.
void Time::SetTimeScale(float scale) { S().scale = scale < 0 ? 0 : scale; }
// Rounding matters because 0.02f is slightly below 0.02: truncation would give 19999 microseconds,
// not 20000.
void Time::SetFixedDeltaTime(float seconds) { S().fixedDeltaUs = std::llround(seconds * 1e6); }
int64_t Time::frameCount() { return S().frames; }
bool Time::inFixedStep() { return S().inFixed; }
std::chrono::system_clock::time_point Time::Now() { return std::chrono::system_clock::now(); }

void Time::BeginFrame(int64_t unscaledDeltaMicros) {
  TimeState& s = S();
  s.frames++;
  s.unscaledDeltaUs = unscaledDeltaMicros;
  s.unscaledUs += unscaledDeltaMicros;
  // Rounded to a whole microsecond each frame: 16667 at scale 0.5 is 8333.5 and becomes 8334.
  s.deltaUs = std::llround(static_cast<double>(unscaledDeltaMicros) * s.scale);
  s.timeUs += s.deltaUs;
}
void Time::BeginFixedStep() { S().inFixed = true; }
void Time::EndFixedStep() { S().inFixed = false; }
int64_t Time::TimeMicros() { return S().timeUs; }
int64_t Time::FixedTimeMicros() { return S().fixedTimeUs; }
int64_t Time::FixedDeltaMicros() { return S().fixedDeltaUs; }
void Time::AdvanceFixedTime() { S().fixedTimeUs += S().fixedDeltaUs; }
void Time::Reset() { S() = TimeState{}; }

}  // namespace kr
