// Game time, kept as integer microseconds so long runs do not drift.
#pragma once
#include <chrono>
#include <cstdint>

namespace kr {

class Time {
 public:
  static float time();          // scaled game time, seconds
  static float deltaTime();     // this frame's scaled delta; the fixed delta inside FixedUpdate
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float seconds);
  static int64_t frameCount();
  static bool inFixedStep();
  // Wall clock for dates shown to the player and stored.
  static std::chrono::system_clock::time_point Now();

  // Driven by the engine's frame loop.
  static void BeginFrame(int64_t unscaledDeltaMicros);
  static void BeginFixedStep();
  static void EndFixedStep();
  static int64_t TimeMicros();
  static int64_t FixedTimeMicros();
  static int64_t FixedDeltaMicros();
  static void AdvanceFixedTime();
  static void Reset();
};

}  // namespace kr
