// How many copies of the game the golfer's tests try shots on at once: fewer under the sanitizers,
// where each copy is several times heavier and CI may have two cores.
#pragma once

namespace kr::test {

#if defined(__SANITIZE_ADDRESS__)
#define KR_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KR_TEST_SANITIZED 1
#endif
#endif

#ifdef KR_TEST_SANITIZED
inline constexpr int kGolferWorkers = 2;
#else
inline constexpr int kGolferWorkers = 8;
#endif

}  // namespace kr::test
