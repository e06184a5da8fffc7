// Plain records an advert network hands to the game: errors, rewards, banner sizes and places.
#pragma once
#include <string>

namespace kr {

enum class AdErrorCode { Internal = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, Timeout = 4, NotReady = 5,
                         ShowFailed = 6 };

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

struct AdReward {
  std::string type;
  double amount = 0;
};

// In reference units of a 1920 × 1080 screen.
struct AdSize {
  float width = 0;
  float height = 0;
  // A full-width strip whose height suits the screen's shape, as phones size their banners.
  static AdSize AnchoredAdaptive(float screenWidth, float screenHeight);
};

enum class AdPosition { Bottom, Top };

}  // namespace kr
