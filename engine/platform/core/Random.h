// Seedable uniform random numbers shared by the game.
#pragma once
#include <cstdint>

namespace kr {

class Random {
 public:
  static void InitState(uint32_t seed);
  static float value();                      // [0, 1]
  static float Range(float min, float max);  // [min, max]
  static int Range(int min, int max);        // [min, max)
};

}  // namespace kr
