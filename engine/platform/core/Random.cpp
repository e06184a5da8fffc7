/*
 * Draws numbers from one shared Mersenne Twister, so a draw moves the sequence for all callers,
 * and registers a reset that puts it back to the starting seed.
 */
#include "platform/core/Random.h"

#include <random>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace kr {
namespace {
constexpr uint32_t kStartSeed = 12345u;

std::mt19937& Generator() {
  static std::mt19937 e(kStartSeed);
  return e;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }
float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }
float Random::Range(float min, float max) { return min + (max - min) * value(); }
int Random::Range(int min, int max) {
  // An empty range returns min without a draw. Otherwise max is left out: Range(3, 5) gives 3 or
  // 4.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

}  // namespace kr

KR_REGISTER(Random) {
  kr::Engine::Get().resets.Add([] { kr::Random::InitState(kr::kStartSeed); });
}
