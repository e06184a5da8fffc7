// A banner strip as an advertising SDK shapes it: load, show, hide and a failed-to-load event.
#pragma once
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/HookList.h"

namespace kr {

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void Load() = 0;
  // Shown while loaded; shown at once when a load lands after Show.
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsShown() const = 0;
  virtual const std::string& UnitId() const = 0;

  HookList<> OnBannerAdLoaded;
  HookList<const AdError&> OnBannerAdLoadFailed;
};

}  // namespace kr
