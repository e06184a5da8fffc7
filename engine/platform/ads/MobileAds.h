// The advertising SDK's entry: initialise, and make adverts for unit identifiers.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"

namespace kr {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // `done` runs on a later frame, on the main thread.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
};

// On this machine the network is the house network; a test may put in another.
class MobileAds {
 public:
  static AdNetwork& Network();
  static void SetNetwork(std::shared_ptr<AdNetwork> network);  // null: back to the house network
  static void Initialize(std::function<void()> done) { Network().Initialize(std::move(done)); }
};

}  // namespace kr
