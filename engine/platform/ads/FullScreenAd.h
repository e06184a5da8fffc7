// Full-screen adverts as an advertising SDK shapes them: load, is-loaded, show and their events.
#pragma once
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/HookList.h"

namespace kr {

// Every event is delivered on the main thread, on a frame after the call that caused it.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // A default request: no keywords, no extras. A second load while one is on its way is ignored.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // An advert is shown once; showing one that is not loaded fails to show.
  virtual void Show() = 0;
  virtual const std::string& UnitId() const = 0;

  HookList<> OnAdLoaded;
  HookList<const AdError&> OnAdFailedToLoad;
  HookList<> OnAdOpening;
  HookList<const AdError&> OnAdFailedToShow;
  HookList<> OnAdClosed;
};

class InterstitialAd : public FullScreenAd {};

class RewardedAd : public FullScreenAd {
 public:
  // Before OnAdClosed, once the advert has run its length.
  HookList<const AdReward&> OnUserEarnedReward;
};

}  // namespace kr
