/*
 * Serves every draw from one shared generator with a fixed starting seed, so the same seed and
 * order of calls repeat the same numbers.
 */
#include "platform/core/Random.h"

#include <random>

namespace kr {
namespace {
std::mt19937& Engine() {
  static std::mt19937 e(12345u);
  return e;
}
}  // namespace

void Random::InitState(uint32_t seed) { Engine().seed(seed); }
float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Engine()); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }
int Random::Range(int min, int max) {
  // An empty range returns min without using up a draw; otherwise max is left out, so 0 to 3 gives
  // 0, 1 or 2.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

}  // namespace kr
